// ChatInput: the rules of the chat input line between Enter and the message.
// It prepares the typed line, keeps the recall history, asks the program's
// flood guard and tells the caller what to do: nothing, show the ban notice,
// say the line, or whisper. The caller builds and sends the message (MSG_CHAT
// in the lobby, MSG_ROOM_CHAT in a room, MSG_WHISPER) and prints the notice.
#pragma once

#include <string>
#include <string_view>

#include "model/chat/FloodGuard.h"
#include "model/chat/RecallHistory.h"

namespace zembla {

struct ChatOutcome {
    enum class Kind { Nothing, Blocked, Say, Whisper };
    Kind kind = Kind::Nothing;
    std::string line;  // the prepared line: said as it is, or the whole whisper command
    // For a whisper: the target's nickname as typed and the message.
    std::string nickname;
    std::string message;
};

class ChatInput {
  public:
    // The notice printed in the own pane instead of a blocked line.
    static constexpr std::string_view kBanNotice =
        "[알림] 대화 도배로 인하여 2분간 채팅이 금지된 상태입니다.\n";

    explicit ChatInput(FloodGuard& guard) : guard_(guard) {}

    ChatOutcome submit(std::string_view typed);
    RecallHistory& recall() { return recall_; }

  private:
    FloodGuard& guard_;
    RecallHistory recall_;
};

}  // namespace zembla
