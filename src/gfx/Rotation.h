// Rotating a point about a centre, as the rotated blits and the animation
// player do it: (dx cos r + dy sin r, dy cos r - dx sin r), r = degrees x 0.017453289.
#pragma once

#include <cmath>

namespace zembla {

inline constexpr float kDegreesToRadians = 0.017453289f;

struct PointF {
    float x, y;
};

inline PointF rotateAbout(PointF p, PointF centre, float degrees) {
    const float r = degrees * kDegreesToRadians;
    const float c = std::cos(r), s = std::sin(r);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return {centre.x + dx * c + dy * s, centre.y + dy * c - dx * s};
}

}  // namespace zembla
