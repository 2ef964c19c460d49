/*
 * Recognises whisper lines and splits them into a nickname and a message. Both are views into the
 * caller's line, so that line must outlive the result. The nickname's length is judged in CP949
 * bytes after conversion.
 */
#include "model/chat/WhisperCommand.h"

#include <cstdint>

#include "protocol/Cp949.h"

namespace zembla {

bool WhisperCommand::isWhisper(std::string_view line) {
    if (line.size() >= 3 && line[0] == '/' && (line[1] == 'w' || line[1] == 'W') && line[2] == ' ')
        return true;
    return line.starts_with("/ㅈ");
}

std::optional<Whisper> WhisperCommand::parse(std::string_view line) {
    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    // Extra blanks after the command word are skipped before the nickname starts.
    size_t start = line.find_first_not_of(' ', blank);
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = line.find(' ', start);
    if (end == std::string_view::npos) return std::nullopt;  // no message
    Whisper w{line.substr(start, end - start), line.substr(end + 1)};
    // Room enough that a nickname too long is never cut down to a fitting one.
    uint8_t cp[64];
    size_t bytes = Cp949::fromUtf8(w.nickname, cp, sizeof(cp));
    // A conversion that yields 0 bytes is refused like an empty nickname.
    if (bytes == 0 || bytes > kMaxNicknameBytes || w.message.empty()) return std::nullopt;
    return w;
}

}  // namespace zembla
