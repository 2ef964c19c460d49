// LobbyListModels: the stores behind the lobby's lists — the channel's rooms,
// the lobby's users (also the client's directory of lobby users) and the
// invitation window's two user lists, which follow the lobby's users. The
// program makes one; the list handlers change it and the list windows draw it.
#pragma once

#include "model/lobby/InviteLists.h"
#include "model/lobby/RoomListStore.h"
#include "model/lobby/UserListStore.h"

namespace zembla {

struct LobbyListModels {
    RoomListStore rooms;
    UserListStore users;
    InviteLists invites;

    // The lobby empties its lists on every entry before asking for them again.
    void clear() {
        rooms.clear();
        users.clear();
        invites.clear();
    }
};

}  // namespace zembla
