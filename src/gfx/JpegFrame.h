// JPEG-coded sprite frames: decoding the stream from memory and converting the
// decoded 24-bit rows to 5-5-5, by truncation or with error diffusion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zembla {

enum class JpegResult {
    Ok,
    Unreadable,   // not a decodable JPEG stream, or larger than its bytes could hold
    WrongSize,    // decodes, but not to the size the frame record gives
};

// A stream claiming more pixels than this many per byte of the stream is
// refused before anything is allocated: real streams of flat images stay well
// below it, and it keeps a few lying bytes from asking for gigabytes.
inline constexpr size_t kJpegMaxPixelsPerByte = 256;

// Decodes `size` bytes of JPEG into width*height 5-5-5 pixels in `out`. The
// stream's header is read and its size compared with width and height before
// the pixel buffer is allocated. Trailing bytes after the image are ignored.
JpegResult decodeJpegFrame(const uint8_t* data, size_t size, int width, int height, bool dither,
                           std::vector<uint16_t>& out);

// Error diffusion of the bits each channel loses. The neighbours that receive
// them are those not yet converted: in the first column right, below and
// below-right; in the last column below and below-left; elsewhere below-left,
// below and one neighbour chosen through an ordering of the four neighbour
// positions made once per image from a fixed seed, so a load is reproducible.
// The last row diffuses nothing; every addition saturates at 255.
class Rgb555Converter {
public:
    Rgb555Converter(int width, int height, bool dither);
    // Converts row y (width RGB triples) into `out`. With dithering, `row` and
    // `below` (row y + 1, nullptr for the last row) receive the lost bits, so
    // `below` must already hold its decoded values.
    void convertRow(int y, uint8_t* row, uint8_t* below, uint16_t* out) const;

private:
    void diffuse(int x, int y, uint8_t* row, uint8_t* below, int channel, int error) const;
    int width_;
    bool dither_;
    uint8_t order_[4];   // the four neighbour positions in the image's ordering
};

// The whole image at once (tests, tools): rgb is width*height triples, changed
// in place when dithering.
void convertRgbTo555(uint8_t* rgb, int width, int height, bool dither, uint16_t* out);

}  // namespace zembla
