// LobbyCommands: what the lobby's buttons and menu commands do, without the
// window — create and join a room, the quick start, finding a user, the room
// information tab and whispering to the selected user.
// One create or join request at a time: every request is ignored while the
// session's request is pending or this lobby's own room request is.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/MessageSend.h"
#include "dialogs/CResultFindDlg.h"
#include "lobby/LobbyHost.h"
#include "model/lobby/RoomListStore.h"
#include "model/lobby/UserListStore.h"
#include "model/session/SessionState.h"
#include "whisper/WhisperWindow.h"

namespace zembla {

class LobbyCommands {
  public:
    static constexpr std::string_view kJoinWait = "요청한 방에 연결중입니다";
    static constexpr std::string_view kNotInChannel =
        "현재 채널에는 존재하지 않는 사용자입니다.\r\n(서버 전체에서 검색하려면 채널 목록창에서 검색하세요)";

    LobbyCommands(SessionState& session, MessageSink& sink, RoomListStore& rooms, UserListStore& users,
                  LobbyHost& host, FindResultView& findResult)
        : session_(session),
          sink_(sink),
          rooms_(rooms),
          users_(users),
          host_(host),
          findResult_(findResult) {}

    bool busy() const { return session_.requestPending != 0 || roomRequest_; }
    bool roomRequestInProgress() const { return roomRequest_; }
    // The server answered (or the join wait was cancelled).
    void clearRoomRequest() { roomRequest_ = false; }

    // 1031: the creation dialog, then MSG_ROOM_CREATE.
    void createRoom();
    // Join a listed room (the password first for a secret one). True when
    // the request went out.
    bool joinRoom(int32_t room);
    // 1039: the first room in the list's order that waits, has a free seat
    // and is open; none opens the creation dialog.
    void quickStart();
    static const RoomInfo* quickStartRoom(const RoomListStore& rooms);
    // 1036: asks for the selected room's members; false (the tab stays) when
    // no room is selected.
    bool requestRoomInfo();
    // 32778: the whisper window for the selected user.
    void whisperToSelected();
    // The whisper window the command opens (none: the command only clicks).
    void setWhisperWindow(WhisperWindow* window) { whisper_ = window; }
    // 1038: the typed nickname (UTF-8) looked up in this channel.
    void findUser(std::string_view typed);
    // The stored nickname for a user id (both CP949): the room's players
    // first while in a room, then the lobby's users; empty when nobody.
    static std::string nicknameForId(const SessionState& session, std::span<const UserInfo> roomPlayers,
                                     const UserListStore& users, std::string_view id);

  private:
    SessionState& session_;
    MessageSink& sink_;
    RoomListStore& rooms_;
    UserListStore& users_;
    LobbyHost& host_;
    FindResultView& findResult_;
    WhisperWindow* whisper_ = nullptr;
    bool roomRequest_ = false;
};

}  // namespace zembla
