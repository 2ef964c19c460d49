// Decimal numbers in text that comes from outside (a page's address or form):
// digits only — no sign, no spaces, no leading '+' — at most 18 of them, so
// the value never overflows, and no more than the range asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zembla {

inline std::optional<int64_t> parseDecimal(std::string_view text, int64_t max) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

}  // namespace zembla
