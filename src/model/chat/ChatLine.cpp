/*
 * Converts the typed UTF-8 to at most 127 CP949 bytes, cleans the control bytes there, and
 * converts the result back to UTF-8.
 */
#include "model/chat/ChatLine.h"

#include <cstdint>

#include "protocol/Cp949.h"

namespace zembla {

std::string ChatLine::prepare(std::string_view typed) {
    if (typed.empty() || typed == "\xFF") return {};
    uint8_t cp[kMaxBytes];
    size_t n = Cp949::fromUtf8(typed, cp, kMaxBytes);
    if (n > 0 && cp[n - 1] == 0x01) --n;
    // The bound i + 1 < n leaves the last byte as it is.
    for (size_t i = 0; i + 1 < n; ++i) {
        if (cp[i] == '\b' || cp[i] == '\t' || cp[i] == '\n' || cp[i] == '\r') cp[i] = ' ';
    }
    // A line that was only 0x01 is empty here and is not sent.
    if (n == 0) return {};
    std::string line(Cp949::utf8Bound(n), '\0');
    line.resize(Cp949::toUtf8(cp, n, line.data(), line.size()));
    return line;
}

}  // namespace zembla
