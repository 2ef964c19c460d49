// ChatSend: what an Enter in a chat input line does, without the window. The
// line is prepared and recalled, asked of the flood guard, then said
// (MSG_CHAT in the lobby, MSG_ROOM_CHAT in a room; the server's echo is what
// shows it) or whispered (MSG_WHISPER, shown at once in the own pane and kept
// for reports). A blocked line only prints the ban notice.
#pragma once

#include <string>
#include <string_view>

#include "app/MessageSend.h"
#include "app/ScreenViews.h"
#include "chat/CNoChat.h"
#include "model/chat/ChatInput.h"
#include "model/session/SessionState.h"

namespace zembla {

// What a whisper needs from its surroundings.
class ChatSendLinks {
  public:
    // The user number of the lobby user with this stored nickname (CP949), or -1.
    virtual int32_t serialOfNickname(std::string_view nickname) = 0;
    // The text (UTF-8) with offending words starred.
    virtual std::string filterChat(std::string_view text) = 0;
    // One line in report form for the chat history.
    virtual void addChatHistory(std::string_view line) = 0;

  protected:
    ~ChatSendLinks() = default;
};

class ChatSend {
  public:
    enum class Mode { Lobby, Room };

    ChatSend(CNoChat& noChat, SessionState& session, MessageSink& sink, ChatPaneView& pane,
             ChatSendLinks& links, Mode mode)
        : input_(noChat.guard()), session_(session), sink_(sink), pane_(pane), links_(links), mode_(mode) {}

    // Enter with the typed text (UTF-8). Returns what was done.
    ChatOutcome::Kind enter(std::string_view typed);
    // Up and Down: the recalled line the input shows.
    std::string_view up() { return input_.recall().up(); }
    std::string_view down() { return input_.recall().down(); }

  private:
    void say(const std::string& line);
    void whisper(const ChatOutcome& w);

    ChatInput input_;
    SessionState& session_;
    MessageSink& sink_;
    ChatPaneView& pane_;
    ChatSendLinks& links_;
    Mode mode_;
};

}  // namespace zembla
