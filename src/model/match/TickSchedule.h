// How many fixed periods of an injected clock are due: the 25 ms logic tick
// and the 3-second hint gauge fill. A late call runs the missed periods
// (catch-up), so the game's steps keep their length when drawing is slow;
// the remainder of a period carries over to the next call. After a very
// long stall (a suspended machine) at most maxCatchUp periods run and the
// rest is dropped, so the game does not race through minutes at once.
#pragma once

#include <cstdint>

#include "model/core/TickClock.h"

namespace zembla {

inline constexpr uint32_t kLogicTickMs = 25;
// The logic tick's catch-up ends after two seconds' worth of ticks.
inline constexpr uint32_t kMaxLogicCatchUp = 2000 / kLogicTickMs;

class TickSchedule {
  public:
    TickSchedule(const TickClock& clock, uint32_t periodMs, uint32_t maxCatchUp)
        : clock_(clock), periodMs_(periodMs ? periodMs : 1), maxCatchUp_(maxCatchUp) {
        restart();
    }

    // Counting starts again from now.
    void restart() { last_ = clock_.nowMs(); }

    // Whole periods passed since the last count (at most maxCatchUp).
    uint32_t due() {
        const uint32_t now = clock_.nowMs();
        uint32_t periods = (now - last_) / periodMs_;
        last_ += periods * periodMs_;
        if (periods > maxCatchUp_) {
            periods = maxCatchUp_;
            last_ = now;
        }
        return periods;
    }

  private:
    const TickClock& clock_;
    uint32_t periodMs_;
    uint32_t maxCatchUp_;
    uint32_t last_ = 0;
};

}  // namespace zembla
