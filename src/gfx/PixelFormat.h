// 16-bit pixel formats of sprite files and pages, and the one conversion the
// client makes (5-6-5 to 5-5-5).
#pragma once

#include <cstdint>

namespace zembla {

enum PixelFormat : int16_t {
    kFormatAsStored = 16,  // as a wanted format: leave the pixels as stored
    kFormat555 = 555,      // bit 15 zero, red 10-14, green 5-9, blue 0-4
    kFormat565 = 565,      // red 11-15, green 5-10, blue 0-4
    kFormat4444 = 4444,    // kept as stored, never converted
};

// Red moves from bits 11-15 to 10-14; green from bits 5-10 to 5-9, losing its
// lowest bit; blue stays.
constexpr uint16_t convert565To555(uint16_t p) {
    return uint16_t(((p >> 1) & 0x7FE0) | (p & 0x001F));
}

// 24-bit colour to 5-5-5 by truncation.
constexpr uint16_t rgbTo555(uint8_t r, uint8_t g, uint8_t b) {
    return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// A 5-bit channel widened to 8 bits so that 31 becomes 255.
constexpr uint8_t widen5(unsigned c) {
    return uint8_t((c << 3) | (c >> 2));
}

}  // namespace zembla
