// The hint gauge: it fills during a match (every three seconds by 7 with
// the seat's gauge bonus, by 5 without), and when full it enables the hint
// button that asks the server for the magic eye. The drawn bar follows the
// value one pixel per tick up and two down.
//
// The fill rule is shared with the server, which answers a seat's magic eye
// only once its gauge can be full (hintGaugeFullMs, hintGaugeRefillMs).
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr double kHintGaugeMax = 100.0;
inline constexpr int kHintGaugeWidth = 321;
inline constexpr int kHintFillWithBonus = 7;
inline constexpr int kHintFillPlain = 5;
// The fill timer's period; it starts with the match.
inline constexpr uint32_t kHintFillPeriodMs = 3000;

// How much one fill period adds.
constexpr int hintFillAmount(bool gaugeBonus) {
    return gaugeBonus ? kHintFillWithBonus : kHintFillPlain;
}

// How long a match runs before the gauge is full from empty: the periods
// that reach the maximum, 15 with the bonus (45 s) and 20 without (60 s).
constexpr uint32_t hintGaugeFullMs(bool gaugeBonus) {
    const int amount = hintFillAmount(gaugeBonus);
    const int periods = (static_cast<int>(kHintGaugeMax) + amount - 1) / amount;
    return static_cast<uint32_t>(periods) * kHintFillPeriodMs;
}

// The magic eye empties the gauge between two fills while the timer keeps its
// beat, so the first fill after it may come at once: the gauge can be full
// again one period sooner than from the start of a match.
constexpr uint32_t hintGaugeRefillMs(bool gaugeBonus) {
    return hintGaugeFullMs(gaugeBonus) - kHintFillPeriodMs;
}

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
