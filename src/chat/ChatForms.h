// ChatForms: the forms in which chat lines are shown in the panes and kept
// in the chat history for a bad-user report, with their colours. Texts are
// UTF-8; the report dialog reads the id and nickname pairs back from the
// "ID : " and "## ID: " markers.
#pragma once

#include <string>
#include <string_view>

#include "gfx/Rgb.h"

namespace zembla {

class ChatForms {
  public:
    // Colours of the panes' lines.
    static constexpr Rgb kLobbyChat{72, 72, 72};
    static constexpr Rgb kRoomChat{234, 234, 234};
    static constexpr Rgb kWhisperInLobby{100, 100, 100};
    static constexpr Rgb kWhisperInRoom{150, 150, 150};
    static constexpr Rgb kWhisperSentInLobby{72, 72, 72};
    static constexpr Rgb kWhisperSentInRoom{234, 234, 234};
    static constexpr Rgb kBanNotice{200, 0, 0};

    // A received text: backspaces, tabs, line feeds and carriage returns
    // become blanks, so a sender cannot start lines of his own.
    static std::string blanked(std::string_view text);

    // Shown: "nick> text\n" (lobby and room chat).
    static std::string said(std::string_view nickname, std::string_view text);
    // Shown: "[귓말:nick] text\n".
    static std::string whisperReceived(std::string_view nickname, std::string_view text);
    // Shown in the own pane: "(귓말) line\n".
    static std::string whisperSent(std::string_view displayed);

    // Report forms.
    static std::string reportLobbyChat(std::string_view id, std::string_view nickname, std::string_view text);
    static std::string reportRoomChat(std::string_view id, std::string_view nickname, std::string_view text);
    static std::string reportWhisperReceived(std::string_view id, std::string_view nickname,
                                             std::string_view text);
    static std::string reportWhisperSent(std::string_view id, std::string_view nickname,
                                         std::string_view displayed);

    // A CP949 field (ids, nicknames) in UTF-8 for display.
    static std::string utf8Of(std::string_view cp949);
};

}  // namespace zembla
