// 5-5-5 to XRGB8888 conversion through one 32 K-entry table: each 5-bit
// channel c becomes (c << 3) | (c >> 2), so 0 stays 0 and 31 becomes 255.
// Bit 15 of a page pixel is ignored.
#pragma once

#include <cstdint>

namespace zembla {

class XrgbTable {
  public:
    static const uint32_t* table();
    static uint32_t convert(uint16_t pixel) { return table()[pixel & 0x7FFF]; }
    // Converts a block of rows; pitches are in pixels of each side.
    static void convertRows(const uint16_t* src, int srcPitch, uint32_t* dst, int dstPitch, int width,
                            int height);
};

}  // namespace zembla
