/*
 * Routes ten game-connection messages onto the shared list models, then notifies the view. The
 * lobby's user store and the invitation lists are changed together. onCharacterChanged and
 * onRoomMembers also clear the session's pending request, which LobbyCommands reads as busy.
 */
#include "lobby/LobbyListHandlers.h"

#include <utility>

namespace zembla {

bool LobbyListHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = LobbyListHandlers;
    return dispatcher.add({
        routeTo<&H::onUserList>(*this, From::Game),
        routeTo<&H::onUserEnter>(*this, From::Game),
        routeTo<&H::onUserLeave>(*this, From::Game),
        routeTo<&H::onUserUpdate>(*this, From::Game),
        routeTo<&H::onCharacterChanged>(*this, From::Game),
        routeTo<&H::onRoomList>(*this, From::Game),
        routeTo<&H::onRoomMembers>(*this, From::Game),
        routeTo<&H::onRoomAdd>(*this, From::Game),
        routeTo<&H::onRoomRemove>(*this, From::Game),
        routeTo<&H::onRoomUpdate>(*this, From::Game),
    });
}

// A user the store already holds is not added to the invitation lists again.
void LobbyListHandlers::addUser(const UserListEntry& user) {
    if (lists_.users.add(user)) lists_.invites.add(user);
}

void LobbyListHandlers::onUserList(const MsgUserList& m) {
    lists_.users.clear();
    lists_.invites.clear();
    // A full list replaces both stores, which were just emptied.
    for (int32_t i = 0; i < m.users.size(); ++i) addUser(m.users.at(i));
    view_.usersChanged();
    view_.invitationListsReloaded();
}

void LobbyListHandlers::onUserEnter(const MsgUserEnter& m) {
    addUser(m.user);
    view_.usersChanged();
}

void LobbyListHandlers::onUserLeave(const MsgUserLeave& m) {
    lists_.users.remove(m.user.serial);
    // The invitation window recounts only when an entry was actually removed from its lists.
    const bool ticks = lists_.invites.removeById(m.user.userId.view());
    view_.usersChanged();
    if (ticks) view_.invitationTicksChanged();
}

void LobbyListHandlers::onUserUpdate(const MsgUserUpdate& m) {
    // An update for a user not in the lobby's list is dropped, and the invitation lists are left
    // untouched.
    if (!lists_.users.update(m.user)) return;
    const bool ticks = lists_.invites.update(m.user);
    view_.usersChanged();
    if (ticks) view_.invitationTicksChanged();
}

void LobbyListHandlers::onCharacterChanged(const MsgCharacterChanged& m) {
    // Character indices outside 0..72 are ignored.
    if (m.character < 0 || m.character >= kCharacters) return;
    state_.localUser.character = m.character;
    view_.myCharacterChanged();
    // Clearing the pending request here ends the busy state of the lobby's commands.
    state_.requestPending = 0;
    // A second change that arrives while the box is still showing updates the character but opens
    // no second box.
    if (characterBoxOpen_) return;
    characterBoxOpen_ = true;
    host_.showMessageBox("캐릭터가 변경되었습니다");
    characterBoxOpen_ = false;
}

void LobbyListHandlers::onRoomList(const MsgRoomList& m) {
    lists_.rooms.clear();
    // The room list is replaced as a whole.
    for (int32_t i = 0; i < m.rooms.size(); ++i) lists_.rooms.add(m.rooms.at(i));
    view_.roomsChanged();
}

void LobbyListHandlers::onRoomMembers(const MsgRoomMembers& m) {
    // The request is cleared whatever the result. A nonzero result leaves the user list as it was.
    state_.requestPending = 0;
    if (m.result != 0) return;
    lists_.users.showRoom(m.room, m.users);
    view_.roomMembersShown();
}

void LobbyListHandlers::onRoomAdd(const MsgRoomAdd& m) {
    // The list is repainted only when the store accepted the room.
    if (lists_.rooms.add(m.room)) view_.roomsChanged();
}

void LobbyListHandlers::onRoomRemove(const MsgRoomRemove& m) {
    lists_.rooms.remove(m.room);
    view_.roomsChanged();
}

// The members shown in the user list are asked for again, so that the panel
// follows the room it shows.
void LobbyListHandlers::onRoomUpdate(const MsgRoomUpdate& m) {
    lists_.rooms.update(m);
    view_.roomsChanged();
    // A negative room, or a room other than the one shown, sends nothing. Otherwise the request
    // goes out on the game slot.
    if (m.room < 0 || lists_.users.shownRoomNumber() != m.room) return;
    MsgRoomInfoRequest request;
    request.room = m.room;
    sendMessage(sink_, state_.gameSlot, request);
}

}  // namespace zembla
