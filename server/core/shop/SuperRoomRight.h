// The super-room item (401): while one runs, the rooms its owner opens may be
// super rooms (first in the room list, force banish for their master). A
// bought one not started yet counts too: opening a super room starts its
// period, as the clients' room dialog offers the option for it.
#pragma once

#include "core/GameWorld.h"

namespace zembla {

class SuperRoomRight {
  public:
    // Whether the user may open a super room now.
    static bool held(const GameWorld& world, const OnlineUser& user);
    // Makes sure one of his items runs, starting the oldest bought one when
    // none does; false when he has none or the store failed.
    static bool take(GameWorld& world, const OnlineUser& user);
};

}  // namespace zembla
