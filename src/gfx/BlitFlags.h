// Flags of the frame blits. Animation keys select the effects by number 1..8.
#pragma once

#include <cstdint>

namespace zembla {

enum BlitFlags : int {
    kBlitFlipH = 0x0001,        // flip horizontally
    kBlitFlipV = 0x0002,        // flip vertically
    kBlitHalf = 0x0004,         // translucent at level 15
    kBlitTranslucent = 0x0008,  // translucent at the given level
    kBlitTint = 0x0010,         // tint towards the colour (run-coded frames only)
    kBlitGrey = 0x0020,         // greyscale
    kBlitSilhouette = 0x0040,   // every opaque pixel becomes the colour
    kBlitSoftEdge = 0x0080,     // first and last pixel of each opaque run averaged (run-coded only)
    kBlitLighten = 0x0100,
    kBlitDarken = 0x0200,
    kBlitOffset = 0x0400,   // add the frame's offsets to the position
    kBlitCentre = 0x0800,   // sized/rotated draws: the position is the centre
    kBlitPercent = 0x1000,  // sized draws: width and height are percentages
    kBlitMirror = 0x2000,   // mirrored about the page's mirror axis
    kBlitClip = 0x4000,     // clip to the page's clip rectangle
    kBlitOpacity = 0x8000,  // per-pixel opacity plane scaled by the level
};

// Flags that choose an effect (as opposed to position, flip and clip flags).
inline constexpr int kBlitEffectMask = kBlitHalf | kBlitTranslucent | kBlitTint | kBlitGrey |
                                       kBlitSilhouette | kBlitSoftEdge | kBlitLighten | kBlitDarken |
                                       kBlitOpacity;
// Flags that place or orient a draw.
inline constexpr int kBlitPlacementMask =
    kBlitFlipH | kBlitFlipV | kBlitOffset | kBlitCentre | kBlitPercent | kBlitMirror | kBlitClip;

// Effect number of an animation key (1..8) to its blit flag; 0 for any other value.
constexpr int effectFlag(int effect) {
    constexpr int table[9] = {0,         kBlitHalf,       kBlitTranslucent, kBlitLighten, kBlitDarken,
                              kBlitTint, kBlitSilhouette, kBlitGrey,        kBlitOpacity};
    return effect >= 1 && effect <= 8 ? table[effect] : 0;
}

}  // namespace zembla
