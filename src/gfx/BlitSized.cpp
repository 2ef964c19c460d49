// Scaled frames. Scaling is source-driven: for every source row an
// accumulator gains the destination height and emits the row as the next
// destination row while it holds at least the source height (taking the
// source height off each time); columns work the same way with the widths.
// Clipping first drops the proportional number of source rows and columns.
// Both axes are turned into a table of source indices for the visible
// destination rows and columns, so the pixel loop is a plain gather.
#include <algorithm>

#include "gfx/BlitSpan.h"
#include "gfx/Blitter.h"

namespace zembla {

namespace {

// Source index of each of the `need` destination cells from `first` on, for an
// axis scaled from `src` cells to `dst` cells.
void scaleAxis(int src, int dst, int first, int need, uint16_t* map) {
    int s = int((long long)first * src / dst);
    long long acc = 0;
    int n = 0;
    for (; s < src && n < need; ++s) {
        acc += dst;
        for (; acc >= src && n < need; acc -= src) map[n++] = uint16_t(s);
    }
    // The proportional start never leaves too few source cells; stay safe anyway.
    std::fill(map + n, map + need, uint16_t(src - 1));
}

// The same for visible destination cells first..first+need-1 of a flipped or
// unflipped axis: a flipped axis is the unflipped one read backwards.
void buildAxis(int src, int dst, int first, int need, bool flip, std::vector<uint16_t>& map) {
    if (map.size() < size_t(need)) map.resize(size_t(need));
    scaleAxis(src, dst, flip ? dst - first - need : first, need, map.data());
    if (flip) std::reverse(map.begin(), map.begin() + need);
}

template <class Op>
void sizedRows(const BlitTarget& t, const SpriteFrame& frame, const VisibleBox& b, BlitScratch& scratch, Op op) {
    const int w = frame.width;
    const uint16_t key = frame.colourKey;
    const uint8_t* plane = frame.plane();
    const uint16_t* cols = scratch.columns.data();
    const int n = b.x1 - b.x0 + 1;
    int expanded = -1;
    for (int i = 0; i <= b.y1 - b.y0; ++i) {
        const int sy = scratch.rows[size_t(i)];
        const uint16_t* src = frame.pixels() + size_t(sy) * size_t(w);
        if (frame.runCoded) {
            if (sy != expanded) expandRunRow(frame, sy, scratch.pixels.data());
            expanded = sy;
            src = scratch.pixels.data();
        }
        const uint8_t* planeRow = plane ? plane + size_t(sy) * size_t(w) : nullptr;
        uint16_t* dst = t.row(b.y0 + i) + b.x0;
        for (int k = 0; k < n; ++k) {
            const int sx = cols[k];
            const uint16_t s = src[sx];
            if (s == key) continue;
            uint8_t a = 0;
            if constexpr (Op::kPlane) a = planeRow[sx];
            dst[k] = op(dst[k], s, a);
        }
    }
}

}  // namespace

void blitSizedFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, int w, int h, const BlitChoice& c,
                    BlitScratch& scratch) {
    VisibleBox b;
    if (blit::drawsNothing(c) || !visibleBox(t, x, y, w, h, b)) return;
    buildAxis(frame.width, w, b.x0 - x, b.x1 - b.x0 + 1, c.flipH, scratch.columns);
    buildAxis(frame.height, h, b.y0 - y, b.y1 - b.y0 + 1, c.flipV, scratch.rows);
    if (frame.runCoded && scratch.pixels.size() < size_t(frame.width)) scratch.pixels.resize(size_t(frame.width));
    blit::withOp(c, [&](auto op) { sizedRows(t, frame, b, scratch, op); });
}

}  // namespace zembla
