// TickClock: the milliseconds the models are advanced by. The client hands
// the models its loop's clock (a steady clock as a wrapping u32, like the
// frame clock); tests hand them a ManualTickClock they move by hand. No model
// reads the system's clock itself, so a match replays the same for the same
// ticks.
#pragma once

#include <cstdint>

namespace zembla {

class TickClock {
  public:
    virtual ~TickClock() = default;
    // Milliseconds since an arbitrary start; wraps after about 49 days, so
    // compare with differences (now - then), never with <.
    virtual uint32_t nowMs() const = 0;
};

class ManualTickClock final : public TickClock {
  public:
    explicit ManualTickClock(uint32_t start = 0) : now_(start) {}
    uint32_t nowMs() const override { return now_; }
    void set(uint32_t ms) { now_ = ms; }
    void advance(uint32_t ms) { now_ += ms; }

  private:
    uint32_t now_;
};

}  // namespace zembla
