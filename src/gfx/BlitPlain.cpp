// Plain frames and page-onto-page blits: row by row through the span loops.
#include <cstring>
#include <functional>

#include "gfx/BlitSpan.h"
#include "gfx/Blitter.h"

namespace zembla {

using blit::runSpan;

// Clips to the target's inclusive bounds in long long, so x + w - 1 cannot overflow; box is
// written only on success. Example: left 0, right 639, x -10, w 30 gives columns 0..19.
bool visibleBox(const BlitTarget& t, long long x, long long y, long long w, long long h, VisibleBox& box) {
    if (w <= 0 || h <= 0) return false;
    const long long x0 = x > t.left ? x : t.left;
    const long long y0 = y > t.top ? y : t.top;
    const long long x1 = x + w - 1 < t.right ? x + w - 1 : t.right;
    const long long y1 = y + h - 1 < t.bottom ? y + h - 1 : t.bottom;
    if (x0 > x1 || y0 > y1) return false;
    box = {int(x0), int(y0), int(x1), int(y1)};
    return true;
}

bool frameDrawable(const SpriteFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    const size_t area = size_t(frame.width) * size_t(frame.height);
    // block holds 16-bit words while planeOffset counts bytes; the plane needs one byte per pixel
    // after it, and the check subtracts so nothing wraps.
    const size_t blockBytes = frame.block.size() * 2;
    if (frame.hasPlane() && (frame.planeOffset > blockBytes || blockBytes - frame.planeOffset < area))
        return false;
    // A run-coded frame needs at least two words per row; a plain one needs one word per pixel,
    // e.g. 12 for 4 × 3.
    if (frame.runCoded) return frame.block.size() >= 2 * size_t(frame.height);
    return frame.block.size() >= area;
}

namespace {

template <bool Reversed, class Op>
void plainRows(const BlitTarget& t, const SpriteFrame& frame, int x, int y, const VisibleBox& b, bool flipV,
               Op op) {
    const int w = frame.width, h = frame.height;
    const uint16_t* pixels = frame.pixels();
    const uint8_t* plane = frame.plane();
    const int n = b.x1 - b.x0 + 1;
    // Source column of the leftmost visible page column.
    const int fx = Reversed ? w - 1 - (b.x0 - x) : b.x0 - x;
    // Example: w 10, x 100, b.x0 103 gives fx 3, or 6 when flipped horizontally; runSpan gets
    // Reversed to read the source that way.
    for (int dy = b.y0; dy <= b.y1; ++dy) {
        const int fy = flipV ? h - 1 - (dy - y) : dy - y;
        const size_t at = size_t(fy) * size_t(w) + size_t(fx);
        runSpan<true, Reversed>(t.row(dy) + b.x0, pixels + at, plane ? plane + at : nullptr, n,
                                frame.colourKey, op);
    }
}

// Source and target share memory and the rectangles overlap: walk rows and
// pixels in the direction that reads each source pixel before it is written.
void overlappingRows(const BlitTarget& t, const VisibleBox& b, const uint16_t* src, int pitch,
                     const PixelSource& s, int level) {
    const int n = b.x1 - b.x0 + 1;
    const int rows = b.y1 - b.y0 + 1;
    // When the destination starts after the source, rows go bottom-up; std::greater orders
    // pointers into separate buffers too.
    const bool up = std::greater<const uint16_t*>()(t.row(b.y0) + b.x0, src);
    for (int k = 0; k < rows; ++k) {
        const int r = up ? rows - 1 - k : k;
        uint16_t* d = t.row(b.y0 + r) + b.x0;
        const uint16_t* sp = src + ptrdiff_t(r) * pitch;
        const bool backwards = std::greater<const uint16_t*>()(d, sp);
        for (int m = 0; m < n; ++m) {
            const int i = backwards ? n - 1 - m : m;
            const uint16_t v = sp[i];
            if (s.keyed && v == s.key) continue;
            d[i] = level >= 31 ? v : px::mix(d[i], v, uint16_t(level));
        }
    }
}

// Tests whether the whole buffers' half-open ranges intersect, not just the rectangles.
bool sharesMemory(const BlitTarget& t, const PixelSource& s) {
    const std::less<const uint16_t*> less;
    const uint16_t* tEnd = t.pixels + ptrdiff_t(t.height) * t.pitch;
    const uint16_t* sEnd = s.pixels + ptrdiff_t(s.height) * s.pitch;
    return less(s.pixels, tEnd) && less(static_cast<const uint16_t*>(t.pixels), sEnd);
}

}  // namespace

void blitPlainFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, const BlitChoice& c) {
    VisibleBox b;
    if (blit::drawsNothing(c) || !visibleBox(t, x, y, frame.width, frame.height, b)) return;
    // flipH picks the reversed instantiation once per draw rather than per pixel.
    blit::withOp(c, [&](auto op) {
        if (c.flipH)
            plainRows<true>(t, frame, x, y, b, c.flipV, op);
        else
            plainRows<false>(t, frame, x, y, b, c.flipV, op);
    });
}

void blitPixels(const BlitTarget& t, int x, int y, const PixelSource& s, int level) {
    level = clampLevel(level);
    VisibleBox b;
    // Level 0 draws nothing. src then points at the first visible pixel: x -5 with b.x0 0 skips 5
    // source columns.
    if (level == 0 || !s.pixels || !visibleBox(t, x, y, s.width, s.height, b)) return;
    const int n = b.x1 - b.x0 + 1;
    const uint16_t* src = s.pixels + ptrdiff_t(b.y0 - y) * s.pitch + (b.x0 - x);
    if (sharesMemory(t, s)) return overlappingRows(t, b, src, s.pitch, s, level);
    for (int dy = b.y0; dy <= b.y1; ++dy, src += s.pitch) {
        uint16_t* d = t.row(dy) + b.x0;
        // Opaque unkeyed rows are plain copies; otherwise key pixels are skipped and levels below
        // 31 blend through OpMix.
        if (level >= 31 && !s.keyed)
            std::memcpy(d, src, size_t(n) * 2);
        else if (level >= 31)
            runSpan<true, false>(d, src, nullptr, n, s.key, blit::OpCopy{});
        else if (s.keyed)
            runSpan<true, false>(d, src, nullptr, n, s.key, blit::OpMix{uint16_t(level)});
        else
            runSpan<false, false>(d, src, nullptr, n, s.key, blit::OpMix{uint16_t(level)});
    }
}

}  // namespace zembla
