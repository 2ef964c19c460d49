/*
 * Loading a picture marks it shown, draws a fresh jitter from the match's random source, places
 * both versions by the entry's orientation and picks the hit areas from the file's records.
 */
#include "model/match/ShownPicture.h"

namespace zembla {

void ShownPicture::load(int pictureIndex, const PictureEntry& entry, const PictureGeometry& geometry,
                        SeededRandom& random) {
    loaded = true;
    index = pictureIndex;
    PlacementJitter jitter = PlacementJitter::draw(random);
    placement = PicturePlacement::compute(entry.orientation != 0, geometry.width, geometry.height, jitter);
    areas = PictureHitAreas::choose(entry, geometry.hitRecords);
}

}  // namespace zembla
