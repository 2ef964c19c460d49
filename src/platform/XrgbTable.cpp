#include "platform/XrgbTable.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Rows go out with streaming stores: the converted page is written once and
// read by the GPU upload, never by us, so it need not pass through the cache
// (which would first read every destination line).
void XrgbTable::convertRows(const uint16_t* src, int srcPitch, uint32_t* dst, int dstPitch, int width,
                            int height) {
    const uint32_t* t = table();
    for (int y = 0; y < height; ++y) {
        const uint16_t* s = src + static_cast<ptrdiff_t>(y) * srcPitch;
        uint32_t* d = dst + static_cast<ptrdiff_t>(y) * dstPitch;
        int x = 0;
#if defined(__SSE2__)
        for (; x < width && (reinterpret_cast<uintptr_t>(d + x) & 15) != 0; ++x) d[x] = t[s[x] & 0x7FFF];
        for (; x + 4 <= width; x += 4) {
            const __m128i v =
                _mm_set_epi32(static_cast<int>(t[s[x + 3] & 0x7FFF]), static_cast<int>(t[s[x + 2] & 0x7FFF]),
                              static_cast<int>(t[s[x + 1] & 0x7FFF]), static_cast<int>(t[s[x] & 0x7FFF]));
            _mm_stream_si128(reinterpret_cast<__m128i*>(d + x), v);
        }
#endif
        for (; x < width; ++x) d[x] = t[s[x] & 0x7FFF];
    }
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace zembla
