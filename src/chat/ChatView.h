// ChatView: what the chat handlers ask of the client — the two panes, the
// chat history kept for reports, who a user id is, whose whispers are muted
// in the room, the whisper sound and the word filter. The client implements
// it over its screens; tests record the calls.
#pragma once

#include <string>
#include <string_view>

#include "gfx/Rgb.h"

namespace zembla {

class ChatView {
  public:
    virtual void appendLobbyChat(std::string_view line, Rgb colour) = 0;
    virtual void appendRoomChat(std::string_view line, Rgb colour) = 0;
    // One line in report form for the chat history.
    virtual void appendReportLog(std::string_view line) = 0;
    // The stored nickname (CP949) of the user with this id (CP949): the
    // players of my room first while in a room, then the lobby's users;
    // empty when nobody has it.
    virtual std::string nicknameForId(std::string_view id) = 0;
    // In a room: I muted this player's whispers.
    virtual bool whisperMuted(std::string_view id) = 0;
    virtual void playWhisperSound() = 0;
    // The text (UTF-8) with offending words starred, at most 512 CP949 bytes.
    virtual std::string filterChat(std::string_view text) = 0;

  protected:
    ~ChatView() = default;
};

}  // namespace zembla
