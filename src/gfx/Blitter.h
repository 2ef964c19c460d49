// The frame and page blitters of the 5-5-5 drawing pages.
//
// A blit draws onto one target: the pixels of a page and the rectangle it may
// change. The page (CPage) chooses the routine (BlitChoice) and places the
// frame; the routines here only clip and move pixels. They allocate nothing:
// the sized and rotated forms work in a scratch area that grows to the largest
// draw once and is then reused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gfx/BlitChoice.h"
#include "gfx/xSprite.h"

namespace zembla {

struct BlitTarget {
    uint16_t* pixels = nullptr;
    int pitch = 0;  // pixels per row
    int width = 0, height = 0;
    // Inclusive rectangle the blit may change, always inside the page.
    int left = 0, top = 0, right = -1, bottom = -1;

    uint16_t* row(int y) const { return pixels + ptrdiff_t(y) * pitch; }
};

// The part of a w x h rectangle placed at (x, y) that lies inside the target's
// rectangle: columns x0..x1 and rows y0..y1, inclusive, in page coordinates.
struct VisibleBox {
    int x0, y0, x1, y1;
};
bool visibleBox(const BlitTarget& t, long long x, long long y, long long w, long long h, VisibleBox& box);

struct BlitScratch {
    std::vector<uint16_t> columns;  // source column of each visible destination column
    std::vector<uint16_t> rows;     // source row of each visible destination row
    std::vector<uint16_t> pixels;   // an expanded run-coded frame or row
    std::vector<uint16_t> scaled;   // one source row scaled to the visible width
    std::vector<uint8_t> scaledPlane;
};

// A frame's block holds what its size says (run-coded blocks are checked
// row by row when the sprite is loaded; see validateRunCoded).
bool frameDrawable(const SpriteFrame& frame);

// Writes row y of a run-coded frame as frame.width plain pixels (transparent = colour key).
void expandRunRow(const SpriteFrame& frame, int y, uint16_t* out);

void blitPlainFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, const BlitChoice& c);
void blitRunFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, const BlitChoice& c);
// Scales the frame to w x h with the source-driven accumulators.
void blitSizedFrame(const BlitTarget& t, const SpriteFrame& frame, int x, int y, int w, int h,
                    const BlitChoice& c, BlitScratch& scratch);

// The four page corners of a rotated draw, in the order of the frame's
// top-left, top-right, bottom-right and bottom-left corners.
struct Quad {
    int x[4], y[4];
};
void blitRotatedFrame(const BlitTarget& t, const SpriteFrame& frame, const Quad& quad, const BlitChoice& c,
                      BlitScratch& scratch);

// Pixels of another page: a plain copy when level is 31, translucent below.
struct PixelSource {
    const uint16_t* pixels;
    int pitch;  // pixels per row
    int width, height;
    bool keyed;
    uint16_t key;
};
void blitPixels(const BlitTarget& t, int x, int y, const PixelSource& src, int level);

}  // namespace zembla
