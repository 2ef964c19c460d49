// The match timer bar: 60 steps over the match's length, read on the frame
// clock. Half-way (step 30) and near the end (step 55) it raises the "half"
// and "hurry" banners, each once per match. After the result it rewinds to
// empty, two steps every five logic ticks. The server ends the match; the
// timer only shows the time.
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr int kTimerSteps = 60;
inline constexpr int kTimerHalfStep = 30;
inline constexpr int kTimerHurryStep = 55;

struct TimerEvents {
    bool half = false;   // start the "half" banner
    bool hurry = false;  // start the "hurry" banner and the hurry cursor
};

class MatchTimer {
  public:
    // A new match (or none): step 0, banners not yet raised, not rewinding.
    void reset() { *this = MatchTimer{}; }

    // One frame. When a frame is late the banner of a step that was passed
    // over is still raised once, rather than lost.
    TimerEvents update(bool roundRunning, uint32_t frameMs, uint32_t startMs, uint32_t matchMs);

    // The result is in: the bar runs back to 0.
    void startRewind() {
        rewinding_ = true;
        rewindTicks_ = 0;
    }
    // One logic tick of the rewind.
    void tick();

    int step() const { return step_; }
    bool rewinding() const { return rewinding_; }

    // The step for a time into the match: 0 before the start (a frame clock
    // read just before the start time), 60 at and after the end.
    static int stepAt(uint32_t frameMs, uint32_t startMs, uint32_t matchMs);

  private:
    int step_ = 0;
    bool halfShown_ = false;
    bool hurryShown_ = false;
    bool rewinding_ = false;
    int rewindTicks_ = 0;
};

}  // namespace zembla
