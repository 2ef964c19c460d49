// ChatLine: what an Enter in a chat input line turns the typed text into.
// A line carries at most 127 CP949 bytes, cut at a character boundary; a
// trailing 0x01 is dropped, and backspaces, tabs, line feeds and carriage
// returns before the last byte become blanks.
#pragma once

#include <string>
#include <string_view>

namespace zembla {

class ChatLine {
  public:
    static constexpr size_t kMaxBytes = 127;

    // The line to send (UTF-8), or empty when nothing is sent: an empty line
    // or one that is just the byte 0xFF.
    static std::string prepare(std::string_view typed);
};

}  // namespace zembla
