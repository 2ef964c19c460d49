// Choosing the one routine that draws a frame: the pixel rule, the flip and the
// level, picked from the blit flags in a fixed order of precedence. Plain,
// run-coded, sized and rotated draws each have their own order.
#pragma once

#include <cstdint>

namespace zembla {

enum class PixelOp : uint8_t {
    Copy,             // colour-keyed (plain) or run copy
    Mix,              // translucent at the level
    Lighten,          // source scaled by the level, lighten rule
    Darken,           // source faded by the level, darken rule
    Opacity,          // opacity plane scaled by the level
    Tint,             // pixel x level / 32 + colour x (31 - level) / 32
    GreyMix,          // greyscale mixed with the source pixel by the level
    GreyPlane,        // greyscale drawn through the opacity plane scaled by the level
    GreyFull,         // greyscale, level not used
    Silhouette,       // every opaque pixel becomes the colour
    SilhouettePlane,  // the colour drawn through the opacity plane scaled by the level
    SoftEdge,         // first and last pixel of each opaque run averaged with the background
};

struct BlitChoice {
    PixelOp op = PixelOp::Copy;
    bool flipH = false;
    bool flipV = false;
    int level = 31;  // 0..31
    uint16_t colour = 0;
};

// `flags` are the blit flags after the mirror and offset flags were applied;
// `level` is clamped here. 0x8000 is honoured only when the frame has a plane.
BlitChoice choosePlainBlit(int flags, bool hasPlane, int level, uint16_t colour);
BlitChoice chooseRunBlit(int flags, bool hasPlane, int level, uint16_t colour);
BlitChoice chooseSizedBlit(int flags, bool hasPlane, int level, uint16_t colour);
BlitChoice chooseRotatedBlit(int flags, bool hasPlane, int level, uint16_t colour);

// Level clamped to 0..31.
constexpr int clampLevel(int level) {
    return level < 0 ? 0 : level > 31 ? 31 : level;
}

}  // namespace zembla
