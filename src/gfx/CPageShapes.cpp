// Lines and rectangles on a page. Every primitive stays inside the clip
// rectangle while clipping is on, and inside the page always.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gfx/BlitChoice.h"
#include "gfx/CPage.h"
#include "gfx/PixelBlend.h"
#include "gfx/Rotation.h"

namespace zembla {

namespace {

// Applies f to pixels x0..x1 of row y, cut to the target.
template <class F>
void eachInRow(const BlitTarget& t, long long y, long long x0, long long x1, F f) {
    if (y < t.top || y > t.bottom) return;
    x0 = std::max<long long>(x0, t.left);
    x1 = std::min<long long>(x1, t.right);
    uint16_t* row = t.row(int(y));
    for (long long x = x0; x <= x1; ++x) row[x] = f(row[x]);
}

// Applies f to pixels y0..y1 of column x, cut to the target.
template <class F>
void eachInColumn(const BlitTarget& t, long long x, long long y0, long long y1, F f) {
    if (x < t.left || x > t.right) return;
    y0 = std::max<long long>(y0, t.top);
    y1 = std::min<long long>(y1, t.bottom);
    for (long long y = y0; y <= y1; ++y) {
        uint16_t& p = t.row(int(y))[x];
        p = f(p);
    }
}

struct Box {
    int left, top, right, bottom;
};
Box normalised(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// round(i x minor / major) with halves rounded towards the start, as
// Bresenham's error term does; 128-bit so far-off ends cannot overflow.
long long minorOffset(long long i, long long minor, long long major) {
    if (major == 0) return 0;
    return (long long)((2 * (__int128)i * minor + major - 1) / (2 * (__int128)major));
}

uint16_t inverted(uint16_t p) {
    return px::invert(p);
}

// Rotated points become whole pixels by adding 0.5 and cutting towards zero.
int wholePixel(float v) {
    return int(std::clamp(v, -268435456.0f, 268435456.0f) + 0.5f);
}

}  // namespace

void CPage::hline(int x, int y, int length, uint16_t colour, int mode) {
    if (!pixels_ || length <= 0) return;
    const long long last = (long long)x + length - 1;
    if (mode == 1)
        eachInRow(target(), y, (long long)x + 1, last, inverted);
    else
        eachInRow(target(), y, x, last, [colour](uint16_t) { return colour; });
}

void CPage::vline(int x, int y, int length, uint16_t colour, int mode) {
    if (!pixels_ || length <= 0) return;
    const long long last = (long long)y + length - 1;
    if (mode == 1)
        eachInColumn(target(), x, (long long)y + 1, last, inverted);
    else
        eachInColumn(target(), x, y, last, [colour](uint16_t) { return colour; });
}

void CPage::line(int x1, int y1, int x2, int y2, uint16_t colour) {
    plotLine(x1, y1, x2, y2, colour, -1);
}

void CPage::blendLine(int x1, int y1, int x2, int y2, uint16_t colour, int level) {
    level = clampLevel(level);
    if (level > 0) plotLine(x1, y1, x2, y2, colour, level);
}

// Bresenham's line from (x1, y1) to (x2, y2), both ends drawn. Step i along
// the major axis moves the minor axis by round(i x minor / major); only the
// steps inside the target are walked, so far-off ends cost nothing.
// A negative level writes the colour; 0..31 blends it.
void CPage::plotLine(int x1, int y1, int x2, int y2, uint16_t colour, int level) {
    if (!pixels_) return;
    const BlitTarget t = target();
    const long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long start = xMajor ? x1 : y1, minorStart = xMajor ? y1 : x1;
    const long long lo = xMajor ? t.left : t.top, hi = xMajor ? t.right : t.bottom;
    // Steps whose major coordinate lies inside lo..hi.
    long long first = majorStep > 0 ? lo - start : start - hi;
    long long last = majorStep > 0 ? hi - start : start - lo;
    first = std::max(first, 0LL);
    last = std::min(last, major);
    for (long long i = first; i <= last; ++i) {
        const long long a = start + majorStep * i;
        const long long b = minorStart + minorStep * minorOffset(i, minor, major);
        const long long px = xMajor ? a : b, py = xMajor ? b : a;
        if (px < t.left || px > t.right || py < t.top || py > t.bottom) continue;
        uint16_t& p = t.row(int(py))[px];
        p = level < 0 ? colour : px::mix(p, colour, uint16_t(level));
    }
}

void CPage::rect(int x1, int y1, int x2, int y2, uint16_t colour, int mode) {
    if (!pixels_) return;
    const Box b = normalised(x1, y1, x2, y2);
    if (mode == 1) return invertBox(target(), b.left, b.top, b.right, b.bottom);
    const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
    hline(b.left, b.top, w, colour);
    hline(b.left, b.bottom, w, colour);
    vline(b.left, b.top, h, colour);
    vline(b.right, b.top, h, colour);
}

// Inverts every pixel of the outline exactly once, corners included.
void CPage::invertBox(const BlitTarget& t, int x1, int y1, int x2, int y2) {
    eachInRow(t, y1, x1, x2, inverted);
    if (y2 != y1) eachInRow(t, y2, x1, x2, inverted);
    eachInColumn(t, x1, (long long)y1 + 1, (long long)y2 - 1, inverted);
    if (x2 != x1) eachInColumn(t, x2, (long long)y1 + 1, (long long)y2 - 1, inverted);
}

void CPage::fillRect(int x1, int y1, int x2, int y2, uint16_t colour) {
    if (!pixels_) return;
    const Box b = normalised(x1, y1, x2, y2);
    const BlitTarget t = target();
    for (long long y = std::max(b.top, t.top); y <= std::min(b.bottom, t.bottom); ++y)
        eachInRow(t, y, b.left, b.right, [colour](uint16_t) { return colour; });
}

void CPage::blendRect(int x1, int y1, int x2, int y2, uint16_t colour, int level) {
    level = clampLevel(level);
    if (!pixels_ || level == 0) return;
    const Box b = normalised(x1, y1, x2, y2);
    const BlitTarget t = target();
    const uint16_t l = uint16_t(level);
    for (long long y = std::max(b.top, t.top); y <= std::min(b.bottom, t.bottom); ++y)
        eachInRow(t, y, b.left, b.right, [colour, l](uint16_t p) { return px::mix(p, colour, l); });
}

void CPage::handles(int x1, int y1, int x2, int y2, uint16_t colour, bool invert) {
    const int xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    for (int i = 0; i < 4; ++i) rect(xs[i] - 1, ys[i] - 1, xs[i] + 1, ys[i] + 1, colour, invert ? 1 : 0);
}

void CPage::rotatedRect(int x1, int y1, int x2, int y2, float angle, uint16_t colour) {
    if (!pixels_ || !std::isfinite(angle)) return;
    const PointF centre{float(x1), float(y1)};
    const PointF corners[4] = {
        {float(x1), float(y1)}, {float(x2), float(y1)}, {float(x2), float(y2)}, {float(x1), float(y2)}};
    int xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        const PointF r = rotateAbout(corners[i], centre, angle);
        xs[i] = wholePixel(r.x);
        ys[i] = wholePixel(r.y);
    }
    for (int i = 0; i < 4; ++i) line(xs[i], ys[i], xs[(i + 1) % 4], ys[(i + 1) % 4], colour);
}

}  // namespace zembla
