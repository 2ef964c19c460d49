// Where the two pictures of a difference pair stand in the play area
// (x 140..882, y 38..596). Horizontal pictures are stacked, vertical ones
// stand side by side. Every load shifts the bases by a small jitter of
// -2..2 pixels, drawn from the match's random source, so that the two
// pictures cannot be compared by a fixed pixel offset.
#pragma once

#include <cstdint>

namespace zembla {

class SeededRandom;

inline constexpr int kPlayLeft = 140;
inline constexpr int kPlayTop = 38;
inline constexpr int kPlayRight = 882;                      // included
inline constexpr int kPlayBottom = 596;                     // included
inline constexpr int kPlayWidth = kPlayRight - kPlayLeft;   // 742
inline constexpr int kPlayHeight = kPlayBottom - kPlayTop;  // 558

// The four jitter values of one load: distinct, each in -2..2.
struct PlacementJitter {
    int8_t values[4] = {};

    // The list -2..2 shuffled by five swaps of two uniformly chosen
    // positions (a position may meet itself); the first four are kept.
    static PlacementJitter draw(SeededRandom& random);
};

struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
};

struct PicturePlacement {
    bool vertical = false;
    int width = 0;
    int height = 0;
    // The jittered bases: X, X2 (second column), Y, Y2 (second row).
    int baseX = kPlayLeft, baseX2 = 516, baseY = kPlayTop, baseY2 = 322;
    // The meeting lines of the magic eye.
    int midX = 0, midY = 0;
    PicturePoint left;   // first picture's origin (the upper one when stacked)
    PicturePoint right;  // second picture's origin

    static PicturePlacement compute(bool vertical, int width, int height, const PlacementJitter& jitter);

    // Strictly inside the picture at origin o: a click on its edge does not count.
    bool strictlyInside(PicturePoint o, int x, int y) const {
        return x > o.x && x < o.x + width && y > o.y && y < o.y + height;
    }
    bool operator==(const PicturePlacement&) const = default;
};

// The play area check of a click (bounds included).
inline bool inPlayArea(int x, int y) {
    return x >= kPlayLeft && x <= kPlayRight && y >= kPlayTop && y <= kPlayBottom;
}

}  // namespace zembla
