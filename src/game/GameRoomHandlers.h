// GameRoomHandlers: the messages of creating, joining and leaving a room and
// of the waiting room — who enters and leaves, the master, teams, options,
// room chat and the pictures each seat holds. Each handler checks the
// connection state, updates the room model, then tells the view and writes
// its line in the room's chat pane.
#pragma once

#include <string>
#include <string_view>

#include "app/DispatchHost.h"
#include "app/MessageDispatcher.h"
#include "chat/ChatView.h"
#include "game/GameRoomCommands.h"
#include "game/GameRoomView.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomMessages.h"

namespace zembla {

class GameRoomHandlers {
  public:
    static constexpr Rgb kEntryColour{124, 173, 234};
    static constexpr Rgb kMasterColour{234, 234, 234};
    static constexpr Rgb kReserveColour{150, 150, 0};

    GameRoomHandlers(DispatchHost& host, GameRoomView& view, ChatView& chat, GameRoom& room,
                     GameRoomCommands& commands, SessionState& state, MessageSink& sink)
        : host_(host),
          view_(view),
          chat_(chat),
          room_(room),
          commands_(commands),
          state_(state),
          sink_(sink) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    void onRoomCreateFailed(const MsgRoomCreateFailed& m);
    void onRoomCreated(const MsgRoomCreated& m);
    void onPlayerLeave(const MsgPlayerLeave& m);
    void onRoomClosed(const MsgRoomClosed& m);
    void onRoomMaster(const MsgRoomMaster& m);
    void onKicked(const MsgKicked& m);
    void onRoomJoined(const MsgRoomJoined& m);
    void onRoomJoinFailed(const MsgRoomJoinFailed& m);
    void onPlayerEnter(const MsgPlayerEnter& m);
    void onGameLeaveReserve(const MsgGameLeaveReserve& m);
    void onRoomChat(const MsgRoomChat& m);
    void onRoomOptions(const MsgRoomOptions& m);
    void onPlayerReady(const MsgPlayerReady& m);
    void onTeam(const MsgTeam& m);
    void onPictureCatalogue(const MsgPictureCatalogue& m);
    void onDownloadProgress(const MsgDownloadProgress& m);

    // The texts of the two refusals (UTF-8); empty for a reason that shows nothing.
    static std::string_view createFailedText(int32_t reason);
    static std::string_view joinFailedText(int32_t reason);
    // A room chat text: backspaces, tabs, line feeds and carriage returns
    // become blanks, except for the last character.
    static std::string roomChatText(std::string_view text);

  private:
    bool inRoom() const { return state_.connectionState == ConnectionState::GameRoom; }
    std::string shownName(std::string_view storedNickname) const;
    void announceEntry(std::string_view storedNickname);
    // One message box of a kind at a time; others are dropped.
    void showOnce(bool& showing, std::string_view text);

    DispatchHost& host_;
    GameRoomView& view_;
    ChatView& chat_;
    GameRoom& room_;
    GameRoomCommands& commands_;
    SessionState& state_;
    MessageSink& sink_;
    bool createFailureShowing_ = false;
    bool joinFailureShowing_ = false;
};

}  // namespace zembla
