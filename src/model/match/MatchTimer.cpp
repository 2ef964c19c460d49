/*
 * Turns elapsed match time into a timer step from 0 up to kTimerSteps. update raises the half and
 * hurry events, each guarded by its own shown flag. Once rewinding is on, update stops changing
 * the step and tick winds it back down.
 */
#include "model/match/MatchTimer.h"

namespace zembla {

int MatchTimer::stepAt(uint32_t frameMs, uint32_t startMs, uint32_t matchMs) {
    // A zero-length match shows the timer as full, and the division below is avoided.
    if (matchMs == 0) return kTimerSteps;
    const uint32_t elapsed = frameMs - startMs;
    // A difference past half the counter's range is a clock read before the start.
    if (elapsed > 0x7fffffffu) return 0;
    // The product is taken in 64 bits so it cannot overflow. At 90000 ms into a 180000 ms match,
    // the step is half of kTimerSteps.
    const uint64_t step = uint64_t(elapsed) * kTimerSteps / matchMs;
    return step > kTimerSteps ? kTimerSteps : int(step);
}

TimerEvents MatchTimer::update(bool roundRunning, uint32_t frameMs, uint32_t startMs, uint32_t matchMs) {
    TimerEvents events;
    if (rewinding_) return events;
    // A stopped round shows step 0 and raises no events.
    step_ = roundRunning ? stepAt(frameMs, startMs, matchMs) : 0;
    if (!roundRunning) return events;
    if (step_ >= kTimerHalfStep && !halfShown_) {
        halfShown_ = true;
        events.half = true;
    }
    if (step_ >= kTimerHurryStep && !hurryShown_) {
        hurryShown_ = true;
        events.hurry = true;
    }
    return events;
}

void MatchTimer::tick() {
    if (!rewinding_) return;
    // The step drops by 2 every fifth tick. From step 10 that is 10, 8, 6, 4, 2, 0 over 25 ticks,
    // and rewinding ends at 0.
    if (++rewindTicks_ < 5) return;
    rewindTicks_ = 0;
    step_ = step_ > 2 ? step_ - 2 : 0;
    if (step_ == 0) rewinding_ = false;
}

}  // namespace zembla
