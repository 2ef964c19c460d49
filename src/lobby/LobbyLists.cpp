/*
 * Builds the two list windows over the shared models, taking their sprites by name from the shared
 * sprite cache. It forwards the list handlers' notifications: store changes refresh the matching
 * window, and the remaining notifications go to the lobby's hooks, which do nothing while unset.
 */
#include "lobby/LobbyLists.h"

#include <utility>

#include "app/SharedSprites.h"

namespace zembla {

LobbyLists::LobbyLists(LobbyListModels& models, SessionState& session, MessageSink& sink,
                       const TickClock& clock)
    : models_(models),
      roomList_(models.rooms, session, sink),
      userList_(models.users, session, sink, clock) {}

bool LobbyLists::create(Window& lobby, SharedSprites& sprites, Font* font) {
    CLobbyListWnd::Sprites rooms;
    rooms.list = sprites.get("LobyListBack.spr");
    rooms.buttons = sprites.get("LobyListBackBtn.spr");
    rooms.icons = sprites.get("LobyRoomImg.spr");
    CUserListView::Sprites users;
    users.list = sprites.get("UserListBack.spr");
    users.buttons = sprites.get("UserListBtn.spr");
    users.room = sprites.get("LobyRoomBack.spr");
    users.join = sprites.get("LobyRoomInfoBtn.spr");
    users.icons = sprites.get("LobyRoomInfo.spr");
    users.bubble = sprites.get("NickNameRollOver.spr");
    // Because of &&, the user list is created only when the room list was created.
    return roomList_.create(lobby, font, rooms) && userList_.create(lobby, font, users);
}

void LobbyLists::roomsChanged() {
    roomList_.refresh();
}

void LobbyLists::usersChanged() {
    userList_.refresh();
}

void LobbyLists::clear() {
    // The models are emptied first, so both windows redraw the empty stores.
    models_.clear();
    roomList_.refresh();
    userList_.refresh();
}

void LobbyLists::roomMembersShown() {
    // The list is redrawn with the room's members before the lobby's hook marks the tab.
    userList_.refresh();
    if (hooks_.roomMembersShown) hooks_.roomMembersShown();
}

void LobbyLists::invitationListsReloaded() {
    if (hooks_.invitationListsReloaded) hooks_.invitationListsReloaded();
}

void LobbyLists::invitationTicksChanged() {
    if (hooks_.invitationTicksChanged) hooks_.invitationTicksChanged();
}

void LobbyLists::myCharacterChanged() {
    if (hooks_.myCharacterChanged) hooks_.myCharacterChanged();
}

}  // namespace zembla
