// AvatarArt: the avatar module's pictures, read from 24-bit Windows bitmaps
// and kept as 5-5-5 pixels with an "opaque" mark (bit 15); magenta
// (0xFF00FF) is transparent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace avatar {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;  // rows top first; bit 15 set where opaque
    static constexpr uint16_t kOpaque = 0x8000;
};

// Reads an uncompressed 24-bit bitmap of exactly width x height. False (and
// out untouched) for a missing, short, damaged or differently sized file.
bool readBitmap(const std::string& path, int width, int height, Picture& out);

// Draws the part (0, top, source.width, rows) of source scaled into the
// rectangle (x, y, w, h) of a 5-5-5 page, inside the clip rectangle
// [clipLeft, clipRight) x [clipTop, clipBottom) already cut to the page.
struct Target {
    uint16_t* pixels;
    int pitchPixels;
    int clipLeft, clipTop, clipRight, clipBottom;
};
void drawScaled(const Picture& source, int top, int rows, const Target& target, int x, int y, int w, int h);

}  // namespace avatar
