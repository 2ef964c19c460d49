// Scaled frames. Scaling is source-driven: for every source row an
// accumulator gains the destination height and emits the row as the next
// destination row while it holds at least the source height (taking the
// source height off each time); columns work the same way with the widths.
// Clipping first drops the proportional number of source rows and columns.
// Both axes are turned into a table of source indices for the visible
// destination rows and columns; each source row is scaled once through the
// column table and then drawn like an unscaled span.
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

// Scales source row sy to the visible width through the column table.
void scaleRow(const SpriteFrame& frame, int sy, int n, BlitScratch& scratch) {
    const size_t w = size_t(frame.width);
    const uint16_t* src = frame.pixels() + size_t(sy) * w;
    if (frame.runCoded) {
        expandRunRow(frame, sy, scratch.pixels.data());
        src = scratch.pixels.data();
    }
    const uint16_t* cols = scratch.columns.data();
    uint16_t* out = scratch.scaled.data();
    for (int k = 0; k < n; ++k) out[k] = src[cols[k]];
    if (const uint8_t* plane = frame.plane()) {
        const uint8_t* planeRow = plane + size_t(sy) * w;
        for (int k = 0; k < n; ++k) scratch.scaledPlane[size_t(k)] = planeRow[cols[k]];
    }
}

// Each destination row is its source row scaled once (rows that repeat reuse
// it), then drawn as an ordinary keyed span.
template <class Op>
void sizedRows(const BlitTarget& t, const SpriteFrame& frame, const VisibleBox& b, BlitScratch& scratch,
               Op op) {
    const int n = b.x1 - b.x0 + 1;
    int scaledRow = -1;
    for (int i = 0; i <= b.y1 - b.y0; ++i) {
        const int sy = scratch.rows[size_t(i)];
        if (sy != scaledRow) scaleRow(frame, sy, n, scratch);
        scaledRow = sy;
        blit::runSpan<true, false>(t.row(b.y0 + i) + b.x0, scratch.scaled.data(), scratch.scaledPlane.data(),
                                   n, frame.colourKey, op);
    }
}

}  // namespace

void blitSizedFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, int w, int h,
                    const BlitChoice& c, BlitScratch& scratch) {
    VisibleBox b;
    if (blit::drawsNothing(c) || !visibleBox(t, x, y, w, h, b)) return;
    buildAxis(frame.width, w, b.x0 - x, b.x1 - b.x0 + 1, c.flipH, scratch.columns);
    buildAxis(frame.height, h, b.y0 - y, b.y1 - b.y0 + 1, c.flipV, scratch.rows);
    const size_t n = size_t(b.x1 - b.x0 + 1);
    if (frame.runCoded && scratch.pixels.size() < size_t(frame.width))
        scratch.pixels.resize(size_t(frame.width));
    if (scratch.scaled.size() < n) scratch.scaled.resize(n);
    if (frame.hasPlane() && scratch.scaledPlane.size() < n) scratch.scaledPlane.resize(n);
    blit::withOp(c, [&](auto op) { sizedRows(t, frame, b, scratch, op); });
}

}  // namespace zembla
