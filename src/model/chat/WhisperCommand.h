// WhisperCommand: a chat line that starts with "/w " (any case) or "/ㅈ" (the
// Hangul letter on the same key) whispers. The command word runs to the first
// blank, the nickname is the next run of non-blank bytes, and the message is
// everything after the blank that ends the nickname.
#pragma once

#include <optional>
#include <string_view>

namespace zembla {

struct Whisper {
    std::string_view nickname;  // as typed
    std::string_view message;
};

class WhisperCommand {
  public:
    static constexpr size_t kMaxNicknameBytes = 19;  // CP949 bytes

    static bool isWhisper(std::string_view line);
    // The whisper, or nothing when the nickname is empty or longer than 19
    // CP949 bytes or the message is empty (dropped without a notice).
    static std::optional<Whisper> parse(std::string_view line);
};

}  // namespace zembla
