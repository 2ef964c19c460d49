/*
 * Compares two byte strings left to right, folding only ASCII capitals and taking a double-byte
 * character as two raw bytes; the first difference decides, otherwise the shorter string sorts
 * first.
 */
#include "model/lobby/TextOrder.h"

#include <cstdint>

namespace zembla {

namespace {
int fold(uint8_t c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
bool isLeadByte(uint8_t c) {
    return c >= 0x81 && c <= 0xFE;
}
}  // namespace

int TextOrder::compare(std::string_view a, std::string_view b) {
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        uint8_t ca = static_cast<uint8_t>(a[i]);
        uint8_t cb = static_cast<uint8_t>(b[i]);
        if (isLeadByte(ca) || isLeadByte(cb)) {
            // A double-byte character: both bytes as they are.
            if (ca != cb) return ca - cb;
            // A string that ends right after a lead byte stops the walk, and the lengths decide.
            if (i + 1 >= a.size() || i + 1 >= b.size()) break;
            uint8_t ta = static_cast<uint8_t>(a[i + 1]);
            uint8_t tb = static_cast<uint8_t>(b[i + 1]);
            if (ta != tb) return ta - tb;
            i += 2;
            continue;
        }
        if (fold(ca) != fold(cb)) return fold(ca) - fold(cb);
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace zembla
