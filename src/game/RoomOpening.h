// RoomOpening: the banner of the room's entry. On entering a room the
// opening plays once (banner kind 7) and, while it plays, the settings board
// and the team buttons stay hidden; at its end it holds its last picture
// (kind 8), which is also what a finished match returns to. Time comes from
// the injected clock, so a test advances it by hand.
#pragma once

#include <cstdint>

#include "model/core/TickClock.h"

namespace zembla {

class RoomOpening {
  public:
    enum class Shown : uint8_t { None, Opening, Held };

    explicit RoomOpening(const TickClock& clock) : clock_(clock) {}

    // Kind 7: the opening plays for lengthMs from now and is pending.
    void start(uint32_t lengthMs);
    // Kind 8: the held picture, nothing pending.
    void hold();
    // No banner at all.
    void stop();
    // One logic tick: true once, on the tick the opening's time has run out
    // (it then holds and is no longer pending).
    bool update();

    bool pending() const { return shown_ == Shown::Opening; }
    Shown shown() const { return shown_; }
    // Milliseconds since the shown banner began.
    uint32_t elapsed() const { return clock_.nowMs() - since_; }

  private:
    const TickClock& clock_;
    Shown shown_ = Shown::None;
    uint32_t since_ = 0;
    uint32_t length_ = 0;
};

}  // namespace zembla
