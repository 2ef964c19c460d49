// C atoi over a text that need not be NUL-ended: leading blanks, a sign and
// digits; anything else ends the number, no digits give 0. Where C's atoi
// would be undefined (a number beyond 32 bits) the value is clamped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zembla {

inline int32_t atoiText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t(INT32_MAX) + 1);
    if (negative) value = -value;
    return int32_t(std::min<int64_t>(value, INT32_MAX));
}

}  // namespace zembla
