// The picture the local user looks at: which match picture, where its two
// versions stand at this moment (the magic eye moves them) and its five
// difference areas.
#pragma once

#include <span>

#include "gfx/SpriteFormat.h"
#include "model/match/PictureHitAreas.h"
#include "model/match/PicturePlacement.h"

namespace zembla {

class SeededRandom;

// The geometry of a loaded picture file: its size and its hit records.
struct PictureGeometry {
    int width = 0;
    int height = 0;
    std::span<const spr::FrameRect> hitRecords;
};

struct ShownPicture {
    bool loaded = false;
    int index = -1;
    PicturePlacement placement;
    PictureHitAreas areas;

    // Takes the geometry of the loaded file, draws the jitter and places
    // both versions.
    void load(int pictureIndex, const PictureEntry& entry, const PictureGeometry& geometry,
              SeededRandom& random);
    void unload() { *this = ShownPicture{}; }
};

}  // namespace zembla
