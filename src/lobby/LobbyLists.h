// LobbyLists: the lobby's two lists — the room list (control 2000 at (20, 117),
// 694 x 481) and the user list (control 2001 at (720, 145), 284 x 416) — made
// as children of the lobby over the program's list models. It is the list
// handlers' view: a change of the stores repaints the list it concerns.
//
// The lobby owns one, calls create() once its own window exists, routes its
// tab commands to showAllUsers()/showWaitingUsers(), and hears the lists'
// commands as its own: 1030 join the selected room, 1031 create a room, 1036
// the room-information tab, 32778 whisper to the selected user, 1231 join the
// room whose members are shown.
#pragma once

#include <functional>

#include "lobby/CLobbyListWnd.h"
#include "lobby/CUserListView.h"
#include "lobby/LobbyListModels.h"
#include "lobby/LobbyListView.h"

namespace zembla {

class Font;
class MessageSink;
class SessionState;
class SharedSprites;
class TickClock;

class LobbyLists final : public LobbyListView {
  public:
    // What the lobby wants to hear of the lists besides their commands.
    struct Hooks {
        std::function<void()> roomMembersShown;         // mark the room-information tab
        std::function<void()> myCharacterChanged;       // redraw my character view
        std::function<void()> invitationListsReloaded;  // an open invitation window reads its lists again
        std::function<void()> invitationTicksChanged;   // the invitation window recounts (its command 3369)
    };

    LobbyLists(LobbyListModels& models, SessionState& session, MessageSink& sink, const TickClock& clock);

    // Creates both lists under the lobby, drawing with the shared sprites.
    bool create(Window& lobby, SharedSprites& sprites, Font* font);
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    LobbyListModels& models() { return models_; }
    CLobbyListWnd& roomList() { return roomList_; }
    CUserListView& userList() { return userList_; }

    // The user list's tabs.
    void showAllUsers() { userList_.setMode(UserListStore::kAllUsers); }
    void showWaitingUsers() { userList_.setMode(UserListStore::kWaitingUsers); }
    // Empties the lists before the lobby asks for them again.
    void clear();

    // LobbyListView
    void roomsChanged() override;
    void usersChanged() override;
    void roomMembersShown() override;
    void invitationListsReloaded() override;
    void invitationTicksChanged() override;
    void myCharacterChanged() override;

  private:
    LobbyListModels& models_;
    CLobbyListWnd roomList_;
    CUserListView userList_;
    Hooks hooks_;
};

}  // namespace zembla
