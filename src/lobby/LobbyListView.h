// LobbyListView: what the list handlers ask of the lobby's lists once the
// stores have changed. LobbyLists implements it; tests record the calls.
#pragma once

namespace zembla {

class LobbyListView {
  public:
    // The rooms changed: the room list draws them again.
    virtual void roomsChanged() = 0;
    // The users changed: the user list draws them again.
    virtual void usersChanged() = 0;
    // The user list now shows a room's members: its room-information tab is
    // marked as the selected one.
    virtual void roomMembersShown() = 0;
    // A whole new user list arrived: an open invitation window reads its
    // lists again.
    virtual void invitationListsReloaded() = 0;
    // Users were ticked off the invitation lists (they left, or left the
    // lobby): the invitation window counts its invitations again.
    virtual void invitationTicksChanged() = 0;
    // My character changed: the lobby's character view draws it again.
    virtual void myCharacterChanged() = 0;

  protected:
    ~LobbyListView() = default;
};

}  // namespace zembla
