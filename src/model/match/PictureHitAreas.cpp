/*
 * Picks each difference's hit rectangle from the picture file's records by the entry's area index,
 * and copies the entry's side flag.
 */
#include "model/match/PictureHitAreas.h"

namespace zembla {

PictureHitAreas PictureHitAreas::choose(const PictureEntry& entry, std::span<const spr::FrameRect> records) {
    PictureHitAreas out;
    for (int k = 0; k < kDifferences; ++k) {
        out.baseOnLeft[k] = entry.side[k] != 0;
        size_t index = entry.area[k];
        // The side flag is set before this check. An index past the records leaves that area's
        // present false, so contains never hits it.
        if (index >= records.size()) continue;
        const spr::FrameRect& r = records[index];
        out.areas[k] = HitRect{true, r.left, r.top, r.right, r.bottom};
    }
    return out;
}

}  // namespace zembla
