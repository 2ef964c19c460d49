/*
 * Draws one load's jitter from the seeded source, then turns it, with the picture's size and
 * orientation, into both picture origins and the meeting lines.
 */
#include "model/match/PicturePlacement.h"

#include <utility>

#include "model/core/SeededRandom.h"

namespace zembla {

PlacementJitter PlacementJitter::draw(SeededRandom& random) {
    int8_t list[5] = {-2, -1, 0, 1, 2};
    // The values are only swapped among themselves, so the four kept stay distinct. Each swap
    // takes two draws, so ten draws are made per load.
    for (int swap = 0; swap < 5; ++swap) {
        int a = random.below(5);
        int b = random.below(5);
        std::swap(list[a], list[b]);
    }
    PlacementJitter j;
    for (int i = 0; i < 4; ++i) j.values[i] = list[i];
    return j;
}

PicturePlacement PicturePlacement::compute(bool vertical, int width, int height,
                                           const PlacementJitter& jitter) {
    PicturePlacement p;
    p.vertical = vertical;
    p.width = width;
    p.height = height;
    p.baseX = kPlayLeft + jitter.values[0];
    p.baseX2 = 516 + jitter.values[1];
    p.baseY = kPlayTop + jitter.values[2];
    p.baseY2 = 322 + jitter.values[3];
    p.midY = (p.baseY + p.baseY2) / 2;
    p.midX = (p.baseX + p.baseX2) / 2;
    if (!vertical) {
        // Stacked: centred across, the upper one sitting on the middle line.
        int x = width < kPlayWidth ? p.baseX - 1 + (kPlayWidth - width) / 2 : p.baseX;
        // A stacked picture shorter than 274 sits against the middle. For example, baseY 38 and
        // height 200 put the upper origin at 111, ending at 311, and the lower one starts at 317,
        // six pixels below.
        p.left = {x, height < 274 ? p.baseY + 273 - height : p.baseY};
        p.right = {x, height < 274 ? p.baseY + 279 : p.baseY2};
    } else {
        // Side by side: centred down, the left one ending at the middle column.
        int y = height < kPlayHeight ? p.baseY - 1 + (kPlayHeight - height) / 2 : p.baseY;
        // Side by side works the same way. For example, baseX 140 and width 300 put the left
        // origin at 208, ending at 508, and the right one starts at 514.
        p.left = {width < 366 ? p.baseX + 368 - width : p.baseX, y};
        p.right = {width < 366 ? p.baseX + 374 : p.baseX2, y};
    }
    return p;
}

}  // namespace zembla
