// LobbyListHandlers: the lobby's lists as the server changes them — the user
// list with its entries, departures and updates (kept in step with the
// invitation window's lists), the room list with its additions, removals and
// updates, a room's members, and my character. Each handler changes the
// stores, then tells the view.
#pragma once

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "lobby/LobbyListModels.h"
#include "lobby/LobbyListView.h"
#include "model/session/SessionState.h"
#include "protocol/LobbyMessages.h"
#include "protocol/RoomMessages.h"

namespace zembla {

class LobbyListHandlers {
  public:
    static constexpr int32_t kCharacters = 73;  // character indices 0..72

    LobbyListHandlers(DispatchHost& host, LobbyListView& view, LobbyListModels& lists, SessionState& state,
                      MessageSink& sink)
        : host_(host), view_(view), lists_(lists), state_(state), sink_(sink) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onUserList(const MsgUserList& m);
    void onUserEnter(const MsgUserEnter& m);
    void onUserLeave(const MsgUserLeave& m);
    void onUserUpdate(const MsgUserUpdate& m);
    void onCharacterChanged(const MsgCharacterChanged& m);
    void onRoomList(const MsgRoomList& m);
    void onRoomMembers(const MsgRoomMembers& m);
    void onRoomAdd(const MsgRoomAdd& m);
    void onRoomRemove(const MsgRoomRemove& m);
    void onRoomUpdate(const MsgRoomUpdate& m);

  private:
    // Adds a user to the lobby's list and, when he is new there, to the
    // invitation lists.
    void addUser(const UserListEntry& user);

    DispatchHost& host_;
    LobbyListView& view_;
    LobbyListModels& lists_;
    SessionState& state_;
    MessageSink& sink_;
    bool characterBoxOpen_ = false;
};

}  // namespace zembla
