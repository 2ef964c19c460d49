// Copies the browser's ARGB32 picture into the game's pixel formats and draws
// the optional sunken border. Rows are converted in place of the destination:
// nothing is allocated.
#pragma once

#include <cstdint>

namespace ssoweb {

enum class PixelFormat { Bgra32, Rgb555 };

struct PixelTarget {
    PixelFormat format;
    uint8_t* pixels;
    int pitchBytes;
    int width;
    int height;
};

// Copies a w x h ARGB32 picture (premultiplied, opaque in practice) to (x, y)
// of the target, clipped to it. Alpha is dropped: the page is opaque.
void copyArgb(const PixelTarget& target, int x, int y, const uint8_t* source, int sourceStride, int w, int h);

// A sunken frame `thickness` pixels wide inside (0, 0, w, h), clipped to the target.
void drawBorder(const PixelTarget& target, int w, int h, int thickness);

}  // namespace ssoweb
