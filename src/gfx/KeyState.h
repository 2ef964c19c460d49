// KeyState: what one key of an animation step contributes at one moment —
// position, size, rotation, blit flags, level and colour — computed afresh for
// every draw from the key, its tween partner, the frame's anchor and the page
// transform.
#pragma once

#include <cstdint>

#include "gfx/PageTransform.h"
#include "gfx/xSprite.h"

namespace zembla {

struct KeyState {
    float x = 0, y = 0;  // page position of the frame's top-left corner
    int32_t frame = 0;
    float width = 0, height = 0;
    float rotation = 0;  // degrees
    int32_t flags = 0;
    int32_t level = 31;
    uint16_t colour = 0;
};

// Computes the state of key `keyIndex` of step `stepIndex` drawn at (x, y) with
// progress 0..1 through the step. False when the key does not exist or its
// frame is outside the sprite (the key is skipped).
bool computeKeyState(const xSprite& sprite, const Animation& animation, int stepIndex, int keyIndex, float x,
                     float y, float progress, const PageTransform& transform, KeyState& out);

}  // namespace zembla
