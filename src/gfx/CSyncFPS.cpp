/*
 * Supplies the steady-clock FrameClock and the frame limiter's bookkeeping. start resets the
 * running totals. Each sync call then adds the real milliseconds since the previous call and one
 * scheduled interval, and either sleeps off or forgets a lead, or reports whole frames of lag.
 */
#include "gfx/CSyncFPS.h"

#include <chrono>
#include <thread>

namespace zembla {

namespace {

class SteadyFrameClock final : public FrameClock {
  public:
    uint32_t now() override {
        using namespace std::chrono;
        return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

FrameClock& FrameClock::system() {
    static SteadyFrameClock clock;
    return clock;
}

void CSyncFPS::start(int fps) {
    fps_ = fps > 0 ? fps : 1;
    lastTime_ = nowTime_ = clock_.now();
    elapsedTotal_ = scheduleTotal_ = 0;
}

int CSyncFPS::sync(bool sleepWhenAhead) {
    const double interval = 1000.0 / fps_;
    const uint32_t now = clock_.now();
    uint32_t elapsed = now - lastTime_;  // unsigned: the counter's wrap is harmless
    lastTime_ = nowTime_ = now;
    // A stall longer than 2 s counts as 2 s, so one long pause cannot produce a huge catch-up
    // count.
    if (elapsed > kMaxElapsed) elapsed = kMaxElapsed;
    elapsedTotal_ += elapsed;
    scheduleTotal_ += interval;

    if (elapsedTotal_ < scheduleTotal_) {
        if (sleepWhenAhead)
            clock_.sleep(uint32_t(scheduleTotal_ - elapsedTotal_));
        else
            scheduleTotal_ = elapsedTotal_;
        return 0;
    }
    if (elapsedTotal_ == scheduleTotal_) return 0;
    // Example at 50 fps (interval 20): totals 65 against 20 give 2 frames behind; the schedule
    // moves to 60, and the 5 ms remainder carries into the next call.
    const int behind = int((elapsedTotal_ - scheduleTotal_) / interval);
    scheduleTotal_ += behind * interval;
    return behind;
}

}  // namespace zembla
