// WhisperSend: what the whisper window's Send does, without the window. The
// typed nickname becomes the target (looked up among the lobby's users for
// his number), the message passes the flood guard and the word filter, and
// the whisper is printed in the pane of the screen the user is on, kept for
// reports and sent. In a room during a match a player of the same room
// cannot be whispered to: the room would learn what the match hides.
#pragma once

#include <string>
#include <string_view>

#include "app/MessageSend.h"
#include "app/ScreenViews.h"
#include "chat/CNoChat.h"
#include "chat/ChatSend.h"
#include "model/session/SessionState.h"

namespace zembla {

class GameRoom;

class WhisperSend {
  public:
    static constexpr std::string_view kNoNickname = "귓말을 보낼 ID를 입력하세요.";
    static constexpr std::string_view kBanned = "대화 도배로 인하여 채팅 금지중입니다.";
    static constexpr std::string_view kSameRoomRefusal =
        "[알림] 게임중에는 같은방 플레이어에게 귓말을 보낼 수 없습니다.\n";

    enum class Result {
        NoNickname,  // the message box above was shown
        NoMessage,   // nothing happens
        Blocked,     // the flood guard's ban: the message dialog above
        Refused,     // a player of my room during a match: the notice in the room pane
        Sent,
        NotHere,  // neither in the lobby nor in a room: nothing printed or sent
    };

    struct Panes {
        ChatPaneView& lobby;
        ChatPaneView& room;
    };

    WhisperSend(CNoChat& noChat, SessionState& session, MessageSink& sink, const GameRoom& room,
                ChatSendLinks& links, Panes panes)
        : noChat_(noChat), session_(session), sink_(sink), room_(room), links_(links), panes_(panes) {}

    // Send with the two edits' texts (UTF-8).
    Result send(std::string_view nickname, std::string_view message);

  private:
    bool sameRoomDuringMatch(std::string_view nicknameCp949) const;

    CNoChat& noChat_;
    SessionState& session_;
    MessageSink& sink_;
    const GameRoom& room_;
    ChatSendLinks& links_;
    Panes panes_;
};

}  // namespace zembla
