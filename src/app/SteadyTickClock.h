// SteadyTickClock: the models' clock in the running client — milliseconds of
// the system's steady clock as a wrapping u32, the same measure as the
// window timers and the frame clock.
#pragma once

#include <chrono>

#include "model/core/TickClock.h"

namespace zembla {

class SteadyTickClock final : public TickClock {
  public:
    uint32_t nowMs() const override {
        const auto t = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
    }
};

}  // namespace zembla
