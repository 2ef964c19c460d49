// Which step of an animation shows at a time, how far through it, and easing.
// Stateless: the same time always gives the same answer.
#pragma once

#include <cstdint>

#include "gfx/xSprite.h"

namespace zembla {

// With loop and a length above 0, t > 0 becomes t mod length, except that an
// exact multiple becomes length (the last step stays on screen at the end of a
// cycle); 0 stays 0. Without loop t is used as it is.
uint32_t loopTime(uint32_t t, uint32_t length, bool loop);

// Step shown at t: -1 without steps; 0 at t = 0; the last step at or after the
// end; else the first step whose end is at or after t.
int stepAt(const Animation& animation, uint32_t timeMs, bool loop);

// 0..1 through the step at t (0 for an invalid step).
float stepProgress(const Animation& animation, int stepIndex, uint32_t timeMs, bool loop);

// Shapes a linear progress p with an easing percent (-100..100): negative
// towards an ease-in curve, positive towards an ease-out curve.
float ease(float p, int easingPercent);

}  // namespace zembla
