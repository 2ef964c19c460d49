// The five difference areas of the shown picture, taken from the picture
// file's ten hit records by the match's area indices. A record the file does
// not have leaves its difference unhittable instead of reading past the list.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/SpriteFormat.h"
#include "protocol/GameRecords.h"

namespace zembla {

struct HitRect {
    bool present = false;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    // Strictly inside: a point on the rectangle's edge does not hit.
    bool contains(int x, int y) const { return present && x > x1 && x < x2 && y > y1 && y < y2; }
    int centreX() const { return (x1 + x2) / 2; }
    int centreY() const { return (y1 + y2) / 2; }
};

struct PictureHitAreas {
    HitRect areas[kDifferences];
    // side[k] of the entry: true when the left picture shows the base version.
    bool baseOnLeft[kDifferences] = {};

    static PictureHitAreas choose(const PictureEntry& entry, std::span<const spr::FrameRect> records);
};

}  // namespace zembla
