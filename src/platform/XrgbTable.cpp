#include "platform/XrgbTable.h"

#include <array>
#include <cstddef>

namespace zembla {

namespace {

struct Table {
    std::array<uint32_t, 32768> entries;
    Table() {
        for (uint32_t p = 0; p < entries.size(); ++p) {
            uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
            r = (r << 3) | (r >> 2);
            g = (g << 3) | (g >> 2);
            b = (b << 3) | (b >> 2);
            entries[p] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
};

}  // namespace

const uint32_t* XrgbTable::table() {
    static const Table t;
    return t.entries.data();
}

void XrgbTable::convertRows(const uint16_t* src, int srcPitch, uint32_t* dst, int dstPitch, int width, int height) {
    const uint32_t* t = table();
    for (int y = 0; y < height; ++y) {
        const uint16_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
        uint32_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const uint32_t a = t[s[x] & 0x7FFF], b = t[s[x + 1] & 0x7FFF];
            const uint32_t c = t[s[x + 2] & 0x7FFF], e = t[s[x + 3] & 0x7FFF];
            d[x] = a, d[x + 1] = b, d[x + 2] = c, d[x + 3] = e;
        }
        for (; x < width; ++x) d[x] = t[s[x] & 0x7FFF];
    }
}

}  // namespace zembla
