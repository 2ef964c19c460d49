// SteadyTickClock: the models' clock in the running client — milliseconds of
// the system's steady clock as a wrapping u32, the same measure as the
// window timers and the frame clock.
#pragma once

#include "model/core/TickClock.h"
#include "platform/Clock.h"

namespace zembla {

class SteadyTickClock final : public TickClock {
  public:
    uint32_t nowMs() const override { return timeGetTime(); }
};

}  // namespace zembla
