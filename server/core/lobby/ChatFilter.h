// The server's chat filter: a small word list of its own. Every listed word
// found in a line (ASCII letters compared without case) is covered by one
// '*' per character, so the line keeps its shape and never grows. The
// client has a filter of its own; this one keeps the relayed line clean for
// every receiver, whatever client sent it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zembla {

class ChatFilter {
  public:
    explicit ChatFilter(std::span<const std::string_view> words) : words_(words) {}

    // The filter every lobby line and whisper goes through.
    static const ChatFilter& standard();

    // The line (UTF-8) with every listed word covered.
    std::string apply(std::string_view line) const;

  private:
    // Length in bytes of the listed word that starts at `at`, or 0.
    size_t matchAt(std::string_view line, size_t at) const;

    std::span<const std::string_view> words_;
};

}  // namespace zembla
