/*
 * Writes the browser's ARGB32 pixels into a caller-owned buffer as 32-bit BGRA or 15-bit RGB, and
 * draws a two-ring frame, clipping every write to the target's width and height. copyArgb clips
 * once and converts whole rows; drawBorder goes through putPixel, which checks each coordinate by
 * itself.
 */
#include "PixelConvert.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace ssoweb {

namespace {

// Keeps the top five bits of each 8-bit channel and drops alpha: red bits 23-19 move to 14-10,
// green 15-11 to 9-5, and blue 7-3 to 4-0, so pure red 0xFFFF0000 gives 0x7C00.
inline uint16_t to555(uint32_t argb) {
    return static_cast<uint16_t>(((argb >> 9) & 0x7C00) | ((argb >> 6) & 0x03E0) | ((argb >> 3) & 0x001F));
}

void putPixel(const PixelTarget& t, int x, int y, uint32_t rgb) {
    // Coordinates outside the target are dropped, which is how a frame larger than the target gets
    // clipped.
    if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
    uint8_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitchBytes;
    if (t.format == PixelFormat::Rgb555) {
        uint16_t v = to555(rgb);
        // memcpy stores the value in native byte order without needing the row address to be
        // aligned.
        std::memcpy(row + x * 2, &v, 2);
    } else {
        // Alpha is set to 0xFF so the frame is opaque, like the copied page.
        uint32_t v = rgb | 0xFF000000u;
        std::memcpy(row + x * 4, &v, 4);
    }
}

}  // namespace

void copyArgb(const PixelTarget& t, int x, int y, const uint8_t* source, int sourceStride, int w, int h) {
    // Clip the source rectangle to the target.
    int sx = 0, sy = 0;
    // A negative origin skips that many source columns and shortens the width: x = -3 with w = 10
    // starts at source column 3 and copies 7 columns to target column 0.
    if (x < 0) sx = -x, w += x, x = 0;
    if (y < 0) sy = -y, h += y, y = 0;
    // After that, the right and bottom edges are cut to the target.
    w = std::min(w, t.width - x);
    h = std::min(h, t.height - y);
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = source + static_cast<std::ptrdiff_t>(sy + row) * sourceStride + sx * 4;
        uint8_t* dst = t.pixels + static_cast<std::ptrdiff_t>(y + row) * t.pitchBytes;
        if (t.format == PixelFormat::Bgra32) {
            // Cairo's ARGB32 is a native-endian u32: blue, green, red, alpha in memory.
            uint8_t* out = dst + x * 4;
            std::memcpy(out, src, static_cast<size_t>(w) * 4);
            // The row copy carries the source's alpha; this overwrites it with 0xFF on every
            // pixel.
            for (int i = 0; i < w; ++i) out[i * 4 + 3] = 0xFF;
        } else {
            uint8_t* out = dst + x * 2;
            for (int i = 0; i < w; ++i) {
                uint32_t argb;
                std::memcpy(&argb, src + i * 4, 4);
                const uint16_t v = to555(argb);
                std::memcpy(out + i * 2, &v, 2);
            }
        }
    }
}

void drawBorder(const PixelTarget& t, int w, int h, int thickness) {
    // Outer ring dark grey and white, inner ring black and light grey: the
    // classic sunken client edge.
    static constexpr uint32_t kShadow[2] = {0x808080, 0x000000};
    static constexpr uint32_t kLight[2] = {0xFFFFFF, 0xD4D0C8};
    for (int ring = 0; ring < thickness && ring < 2; ++ring) {
        const int l = ring, tp = ring, r = w - 1 - ring, b = h - 1 - ring;
        for (int x = l; x <= r; ++x) putPixel(t, x, tp, kShadow[ring]), putPixel(t, x, b, kLight[ring]);
        for (int y = tp; y <= b; ++y) putPixel(t, l, y, kShadow[ring]), putPixel(t, r, y, kLight[ring]);
    }
}

}  // namespace ssoweb
