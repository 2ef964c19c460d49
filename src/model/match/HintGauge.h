// The hint gauge: it fills during a match (every three seconds by 7 with
// the seat's gauge bonus, by 5 without), and when full it enables the hint
// button that asks the server for the magic eye. The drawn bar follows the
// value one pixel per tick up and two down.
#pragma once

namespace zembla {

inline constexpr double kHintGaugeMax = 100.0;
inline constexpr int kHintGaugeWidth = 321;
inline constexpr double kHintFillWithBonus = 7.0;
inline constexpr double kHintFillPlain = 5.0;

class HintGauge {
  public:
    // What a change of the value asks of the view.
    struct Change {
        bool becameFull = false;  // enable the hint button, play the "full" sound
    };

    // Clamped to 0..100. Only exactly 100 is full; anything else disables
    // the hint button.
    Change set(double value);
    Change add(double amount) { return set(value_ + amount); }
    Change subtract(double amount) { return set(value_ - amount); }
    // One fill period of the three-second timer: fills only while a match
    // runs and the local seat has not finished.
    Change fill(bool matchRunning, bool localFinished, bool gaugeBonus);
    // One logic tick of the drawn bar.
    void tick();
    // Empty (match start, result, back to the lobby); the bar runs down.
    void clear();

    double value() const { return value_; }
    bool full() const { return full_; }
    bool buttonEnabled() const { return full_; }
    int targetWidth() const { return targetWidth_; }
    int drawnWidth() const { return drawnWidth_; }

  private:
    double value_ = 0;
    bool full_ = false;
    int targetWidth_ = 0;
    int drawnWidth_ = 0;
};

}  // namespace zembla
