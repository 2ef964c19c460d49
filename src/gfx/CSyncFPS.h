// CSyncFPS: keeps logic ticks at a fixed rate even when drawing falls behind.
// `sync` tells how many whole frames the caller is behind schedule.
#pragma once

#include <cstdint>

namespace zembla {

// The millisecond clock and the sleep the limiter uses; injectable for tests.
class FrameClock {
  public:
    virtual ~FrameClock() = default;
    virtual uint32_t now() = 0;  // milliseconds, wrapping u32
    virtual void sleep(uint32_t ms) = 0;
    static FrameClock& system();
};

class CSyncFPS {
  public:
    explicit CSyncFPS(FrameClock& clock = FrameClock::system()) : clock_(clock) {}
    virtual ~CSyncFPS() = default;

    void start(int fps);
    // Whole frames behind schedule (0 when on or ahead of it). Ahead of
    // schedule it sleeps the difference when asked, else forgets the lead.
    int sync(bool sleepWhenAhead);

    int fps() const { return fps_; }

  private:
    static constexpr uint32_t kMaxElapsed = 2000;  // a longer pause counts as 2 s
    FrameClock& clock_;
    int fps_ = 75;
    uint32_t lastTime_ = 0;
    uint32_t nowTime_ = 0;
    double elapsedTotal_ = 0;
    double scheduleTotal_ = 0;
};

}  // namespace zembla
