// The room a user sits in, for the social commands that act in rooms.
#pragma once

#include "core/GameWorld.h"

namespace zembla {

// The room whose seat holds the user, or null.
inline const Room* seatedRoomOf(const GameWorld& world, const OnlineUser& user) {
    const Room* room = user.place == Place::Room ? world.rooms.byId(user.roomId) : nullptr;
    return room && room->seatOf(user.serial) >= 0 ? room : nullptr;
}

}  // namespace zembla
