// SceneTimeline: the state of a scene's animation placements and clip tracks
// at a scene time. Stateless, like the animations.
#pragma once

#include <cstdint>

#include "gfx/xSprite.h"

namespace zembla {

struct PlacementState {
    uint32_t localTime = 0;  // time since the placement's start
    int32_t x = 0, y = 0;
    int32_t level = 31;
    int32_t scaleX = 100, scaleY = 100;
    int32_t rotation = 0;
};

struct SceneRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// End time of a placement (type 1): start + duration, or start + animation
// length x repeat count when the duration is 0. Of a clip track (type 3):
// start + duration. Of anything else: its start.
uint32_t sceneItemEnd(const xSprite& sprite, const SceneItem& item);

// The placement's keyed values at scene time t; false before its start.
bool placementStateAt(const SceneItem& item, uint32_t t, PlacementState& out);

// The clip track's keyed rectangle at scene time t (t at or after its start).
SceneRect clipRectAt(const SceneItem& item, uint32_t t);

// The clip track a placement is clipped by: the nearest type-3 item after it,
// for a placement whose clip flag is 1; -1 otherwise.
int linkedClipTrack(const Scene& scene, int itemIndex);

}  // namespace zembla
