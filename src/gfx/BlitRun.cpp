// Run-coded frames: start at the first visible row through the row table,
// walk each row's runs, skip transparent spans without reading them and clip
// opaque runs at the left and right edges.
#include <algorithm>

#include "gfx/BlitSpan.h"
#include "gfx/Blitter.h"

namespace zembla {

using blit::runSpan;

namespace {

// Calls f(x, count, pixels) for each opaque run of row y, left to right, until f returns false.
template <class F>
void forEachRun(const SpriteFrame& frame, int y, F f) {
    const uint16_t* p = frame.row(y);
    const int runs = *p++;
    int x = 0;
    for (int r = 0; r < runs; ++r) {
        x += p[0];
        const int count = p[1];
        p += 2;
        if (!f(x, count, p)) return;
        p += count;
        x += count;
    }
}

// The frame rows and columns that land inside the box, and where row fy goes.
struct RunWindow {
    int firstRow, lastRow;  // frame rows
    int firstCol, lastCol;  // frame columns
    int x, y, w, h;
    bool flipV;

    int pageRow(int fy) const { return flipV ? y + h - 1 - fy : y + fy; }
};

RunWindow runWindow(const SpriteFrame& frame, int x, int y, const VisibleBox& b, bool flipH, bool flipV) {
    const int w = frame.width, h = frame.height;
    RunWindow win{0, 0, 0, 0, x, y, w, h, flipV};
    win.firstCol = flipH ? x + w - 1 - b.x1 : b.x0 - x;
    win.lastCol = flipH ? x + w - 1 - b.x0 : b.x1 - x;
    win.firstRow = flipV ? y + h - 1 - b.y1 : b.y0 - y;
    win.lastRow = flipV ? y + h - 1 - b.y0 : b.y1 - y;
    return win;
}

const uint8_t* offsetPlane(const uint8_t* plane, size_t at) {
    return plane ? plane + at : nullptr;
}

// Rows that lie wholly inside the clip need no cutting: the common case.
template <class Op>
void wholeRows(const BlitTarget& t, const SpriteFrame& frame, const RunWindow& win, Op op) {
    const uint8_t* plane = frame.plane();
    for (int fy = win.firstRow; fy <= win.lastRow; ++fy) {
        uint16_t* dst = t.row(win.pageRow(fy)) + win.x;
        const uint8_t* planeRow = offsetPlane(plane, size_t(fy) * size_t(win.w));
        forEachRun(frame, fy, [&](int fx, int count, const uint16_t* run) {
            runSpan<false, false>(dst + fx, run, offsetPlane(planeRow, size_t(fx)), count, 0, op);
            return true;
        });
    }
}

template <bool FlipH, class Op>
void runRows(const BlitTarget& t, const SpriteFrame& frame, const RunWindow& win, Op op) {
    if (!FlipH && win.firstCol == 0 && win.lastCol == win.w - 1) return wholeRows(t, frame, win, op);
    const uint8_t* plane = frame.plane();
    for (int fy = win.firstRow; fy <= win.lastRow; ++fy) {
        uint16_t* dst = t.row(win.pageRow(fy)) + win.x;
        const uint8_t* planeRow = offsetPlane(plane, size_t(fy) * size_t(win.w));
        forEachRun(frame, fy, [&](int fx, int count, const uint16_t* run) {
            if (fx > win.lastCol) return false;
            const int a = std::max(fx, win.firstCol), e = std::min(fx + count - 1, win.lastCol);
            if (a > e) return true;
            if (FlipH)
                runSpan<false, true>(dst + (win.w - 1 - e), run + (e - fx), offsetPlane(planeRow, size_t(e)),
                                     e - a + 1, 0, op);
            else
                runSpan<false, false>(dst + a, run + (a - fx), offsetPlane(planeRow, size_t(a)), e - a + 1, 0,
                                      op);
            return true;
        });
    }
}

// Soft edges: the first and the last pixel of every opaque run are averaged
// with the background, the pixels between are copied.
void softEdgeRows(const BlitTarget& t, const SpriteFrame& frame, const RunWindow& win) {
    for (int fy = win.firstRow; fy <= win.lastRow; ++fy) {
        uint16_t* dst = t.row(win.pageRow(fy)) + win.x;
        forEachRun(frame, fy, [&](int fx, int count, const uint16_t* run) {
            if (fx > win.lastCol) return false;
            const int last = fx + count - 1;
            const int a = std::max(fx + 1, win.firstCol), e = std::min(last - 1, win.lastCol);
            if (a <= e) std::copy(run + (a - fx), run + (e - fx) + 1, dst + a);
            const auto soften = [&](int edge) {
                if (edge >= win.firstCol && edge <= win.lastCol)
                    dst[edge] = px::average(dst[edge], run[edge - fx]);
            };
            if (count > 0) soften(fx);
            if (count > 1) soften(last);
            return true;
        });
    }
}

}  // namespace

void expandRunRow(const SpriteFrame& frame, int y, uint16_t* out) {
    std::fill(out, out + frame.width, frame.colourKey);
    forEachRun(frame, y, [out](int x, int count, const uint16_t* run) {
        std::copy(run, run + count, out + x);
        return true;
    });
}

void blitRunFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, const BlitChoice& c) {
    VisibleBox b;
    if (blit::drawsNothing(c) || !visibleBox(t, x, y, frame.width, frame.height, b)) return;
    const RunWindow win = runWindow(frame, x, y, b, c.flipH, c.flipV);
    if (c.op == PixelOp::SoftEdge && !c.flipH && !c.flipV) return softEdgeRows(t, frame, win);
    blit::withOp(c, [&](auto op) {
        if (c.flipH)
            runRows<true>(t, frame, win, op);
        else
            runRows<false>(t, frame, win, op);
    });
}

}  // namespace zembla
