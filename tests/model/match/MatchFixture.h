// A horizontal 700 x 250 picture placed without jitter (left origin 160,61,
// right origin 160,317) whose ten hit records stand in a row: record i spans
// x 10+60i..50+60i, y 10..40. The entry uses records 0..4 as differences 0..4.
#pragma once

#include <array>

#include "gfx/SpriteFormat.h"
#include "model/match/ShownPicture.h"
#include "protocol/GameRecords.h"

namespace zembla::testing {

inline std::array<spr::FrameRect, 10> rowOfRecords() {
    std::array<spr::FrameRect, 10> r{};
    for (int i = 0; i < 10; ++i) r[i] = {0, int16_t(10 + 60 * i), 10, int16_t(50 + 60 * i), 40, 0};
    return r;
}

inline PictureEntry rowEntry(uint8_t orientation = 0) {
    PictureEntry e;
    e.orientation = orientation;
    e.number = 123;
    for (int k = 0; k < kDifferences; ++k) {
        e.area[k] = uint8_t(k);
        e.side[k] = uint8_t(k % 2);
    }
    return e;
}

inline ShownPicture placedRow(int index = 0) {
    static const auto records = rowOfRecords();
    ShownPicture p;
    p.loaded = true;
    p.index = index;
    p.placement = PicturePlacement::compute(false, 700, 250, PlacementJitter{});
    p.areas = PictureHitAreas::choose(rowEntry(), records);
    return p;
}

// View point of local (x, y) on the left (side 0) or right (side 1) picture.
inline int viewX(int localX) {
    return 160 + localX;
}
inline int viewY(int localY, int side) {
    return (side == 0 ? 61 : 317) + localY;
}

}  // namespace zembla::testing
