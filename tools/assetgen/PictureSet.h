// PictureSet: the spot-the-difference pictures the local server hands out.
// Each picture file ("h0000001.spr" stacked, "v0000001.spr" side by side)
// holds the base scene as image 0, the scene with all ten alterations as
// image 1, and in the first frame's rectangle list A the ten hit records.
//
// Both images are JPEG frames coded without chroma subsampling, and every hit
// rectangle's inside starts and ends on the 8-pixel block grid, so the two
// decoded images are equal outside the rectangles to the last bit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets {

struct HitRect {
    int x1, y1, x2, y2;  // the hit test is strict: x1 < x < x2, y1 < y < y2
};

struct Picture {
    char orientation;  // 'h' or 'v'
    int number;
    int width, height;
    std::vector<uint8_t> base, altered;  // RGB triples
    std::vector<HitRect> hits;           // ten
    std::vector<std::string> changes;    // what each alteration is, for the index
};

inline constexpr int kHorizontalWidth = 740, kHorizontalHeight = 272;
inline constexpr int kVerticalWidth = 366, kVerticalHeight = 556;

Picture makePicture(char orientation, int number, uint64_t seed);
std::vector<uint8_t> encodePictureSprite(const Picture& p);
std::string pictureFileName(char orientation, int number);

}  // namespace zembla::assets
