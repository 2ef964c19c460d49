#include "core/lobby/ChatFilter.h"

#include <array>

namespace zembla {

namespace {

// Words the server covers. Kept short on purpose: the lobby of a
// development server needs the mechanism, not a complete list.
constexpr std::array<std::string_view, 10> kWords = {
    "시발", "씨발", "개새끼", "병신", "좆", "존나", "미친놈", "fuck", "shit", "bitch",
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

const ChatFilter& ChatFilter::standard() {
    static const ChatFilter filter{std::span<const std::string_view>(kWords)};
    return filter;
}

size_t ChatFilter::matchAt(std::string_view line, size_t at) const {
    for (std::string_view word : words_) {
        if (word.empty() || line.size() - at < word.size()) continue;
        size_t i = 0;
        while (i < word.size() && lower(line[at + i]) == word[i]) ++i;
        if (i == word.size()) return word.size();
    }
    return 0;
}

std::string ChatFilter::apply(std::string_view line) const {
    std::string out;
    out.reserve(line.size());
    size_t at = 0;
    while (at < line.size()) {
        if (size_t n = matchAt(line, at)) {
            // One '*' per character of the word.
            for (size_t end = at + n; at < end; at += charLength(static_cast<unsigned char>(line[at])))
                out.push_back('*');
            at = std::min(at, line.size());
            continue;
        }
        size_t len = std::min(charLength(static_cast<unsigned char>(line[at])), line.size() - at);
        out.append(line.substr(at, len));
        at += len;
    }
    return out;
}

}  // namespace zembla
