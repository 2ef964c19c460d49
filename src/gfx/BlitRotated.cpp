// Rotated frames: the quad of the four rotated corners is filled as two
// textured triangles (top-left, top-right, bottom-right) and (top-left,
// bottom-right, bottom-left), sampling the frame at the nearest pixel.
//
// A page pixel belongs to a triangle when its centre does; edges are
// half-open, so the pixels along the shared diagonal are drawn once.
#include <algorithm>
#include <cmath>

#include "gfx/BlitSpan.h"
#include "gfx/Blitter.h"
#include "gfx/FrameCoding.h"

namespace zembla {

namespace {

struct Vertex {
    double x, y;  // page position
    double u, v;  // frame position
};

// The frame's pixels for random access (a run-coded frame is expanded first).
struct Texture {
    const uint16_t* pixels;
    const uint8_t* plane;
    int width, height;
    uint16_t key;
};

// x where the row centre yc crosses the edge a-b, when it does (half-open in y).
// The edge is taken from its upper end so that both triangles sharing it get
// the very same value.
bool crossing(Vertex a, Vertex b, double yc, double& x) {
    if (a.y == b.y) return false;
    if (a.y > b.y) std::swap(a, b);
    if (yc < a.y || yc >= b.y) return false;
    x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
    return true;
}

// The frame pixel under position t, kept inside 0..size-1 (rounding can step
// a hair outside at the edges) before anything is converted to an integer.
int sampleIndex(double t, int size) {
    if (!(t > 0)) return 0;
    return t < size ? int(t) : size - 1;
}

template <class Op>
void fillTriangle(const BlitTarget& t, const Vertex (&v)[3], const Texture& tex, Op op) {
    const double ex1 = v[1].x - v[0].x, ey1 = v[1].y - v[0].y;
    const double ex2 = v[2].x - v[0].x, ey2 = v[2].y - v[0].y;
    const double det = ex1 * ey2 - ex2 * ey1;
    if (det == 0) return;
    // The affine map from page to frame position.
    const double dudx = ((v[1].u - v[0].u) * ey2 - (v[2].u - v[0].u) * ey1) / det;
    const double dudy = ((v[2].u - v[0].u) * ex1 - (v[1].u - v[0].u) * ex2) / det;
    const double dvdx = ((v[1].v - v[0].v) * ey2 - (v[2].v - v[0].v) * ey1) / det;
    const double dvdy = ((v[2].v - v[0].v) * ex1 - (v[1].v - v[0].v) * ex2) / det;

    const double minY = std::min({v[0].y, v[1].y, v[2].y}), maxY = std::max({v[0].y, v[1].y, v[2].y});
    const int rowFirst = std::max(t.top, int(std::ceil(minY - 0.5)));
    const int rowLast = std::min(t.bottom, int(std::ceil(maxY - 0.5)) - 1);
    for (int py = rowFirst; py <= rowLast; ++py) {
        const double yc = py + 0.5;
        double xs[3];
        int found = 0;
        for (int e = 0; e < 3; ++e)
            if (crossing(v[e], v[(e + 1) % 3], yc, xs[found])) ++found;
        if (found < 2) continue;
        const double xl = std::min(xs[0], xs[1]), xr = std::max(xs[0], xs[1]);
        const int colFirst = std::max(t.left, int(std::ceil(xl - 0.5)));
        const int colLast = std::min(t.right, int(std::ceil(xr - 0.5)) - 1);
        if (colFirst > colLast) continue;
        double u = v[0].u + dudx * (colFirst + 0.5 - v[0].x) + dudy * (yc - v[0].y);
        double w = v[0].v + dvdx * (colFirst + 0.5 - v[0].x) + dvdy * (yc - v[0].y);
        uint16_t* dst = t.row(py);
        for (int px = colFirst; px <= colLast; ++px, u += dudx, w += dvdx) {
            const size_t at =
                size_t(sampleIndex(w, tex.height)) * size_t(tex.width) + size_t(sampleIndex(u, tex.width));
            const uint16_t s = tex.pixels[at];
            if (s == tex.key) continue;
            uint8_t a = 0;
            if constexpr (Op::kPlane) a = tex.plane[at];
            dst[px] = op(dst[px], s, a);
        }
    }
}

Texture textureOf(const SpriteFrame& frame, BlitScratch& scratch) {
    Texture tex{frame.pixels(), frame.plane(), frame.width, frame.height, frame.colourKey};
    if (frame.runCoded) {
        expandFrame(frame, scratch.pixels);  // reuses the scratch's capacity
        tex.pixels = scratch.pixels.data();
    }
    return tex;
}

}  // namespace

void blitRotatedFrame(const BlitTarget& t, const SpriteFrame& frame, const Quad& q, const BlitChoice& c,
                      BlitScratch& scratch) {
    if (blit::drawsNothing(c)) return;
    const auto [minX, maxX] = std::minmax({q.x[0], q.x[1], q.x[2], q.x[3]});
    const auto [minY, maxY] = std::minmax({q.y[0], q.y[1], q.y[2], q.y[3]});
    if (maxX < t.left || minX > t.right + 1 || maxY < t.top || minY > t.bottom + 1) return;

    const Texture tex = textureOf(frame, scratch);
    const double fw = frame.width, fh = frame.height;
    const Vertex corner[4] = {{double(q.x[0]), double(q.y[0]), 0, 0},
                              {double(q.x[1]), double(q.y[1]), fw, 0},
                              {double(q.x[2]), double(q.y[2]), fw, fh},
                              {double(q.x[3]), double(q.y[3]), 0, fh}};
    const Vertex upper[3] = {corner[0], corner[1], corner[2]};
    const Vertex lower[3] = {corner[0], corner[2], corner[3]};
    blit::withOp(c, [&](auto op) {
        fillTriangle(t, upper, tex, op);
        fillTriangle(t, lower, tex, op);
    });
}

}  // namespace zembla
