/*
 * Tracks the entry banner as None, Opening or Held; update moves Opening to Held once the injected
 * clock passes the length given to start.
 */
#include "game/RoomOpening.h"

namespace zembla {

void RoomOpening::start(uint32_t lengthMs) {
    shown_ = Shown::Opening;
    since_ = clock_.nowMs();
    length_ = lengthMs;
}

void RoomOpening::hold() {
    shown_ = Shown::Held;
    since_ = clock_.nowMs();
}

void RoomOpening::stop() {
    shown_ = Shown::None;
}

bool RoomOpening::update() {
    if (shown_ != Shown::Opening || elapsed() < length_) return false;
    hold();
    return true;
}

}  // namespace zembla
