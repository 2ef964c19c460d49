// JPEG-coded sprite frames: decoding the stream from memory and converting the
// decoded 24-bit rows to 5-5-5, by truncation or with error diffusion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zembla {

enum class JpegResult {
    Ok,
    Unreadable,  // not a decodable JPEG stream, or larger than its bytes could hold
    WrongSize,   // decodes, but not to the size the frame record gives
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

// Converting decoded rows to 5-5-5. Rows hold 4 bytes per pixel (R, G, B and
// one unused byte), which lets a pixel be handled as one 32-bit word.
//
// Without dithering each channel is truncated to its top five bits. With it,
// the three bits each channel loses are spread over neighbours not yet
// converted: in the first column right, below and below-right; in the last
// column below and below-left; elsewhere below-left, below and one neighbour
// chosen through an ordering of the four neighbour positions made once per
// image from a fixed seed, so a load is reproducible. Shares are thirds (halves
// for two neighbours), the remainder to the last; the last row diffuses nothing;
// every addition saturates at 255.
class Rgb555Converter {
  public:
    Rgb555Converter(int width, int height, bool dither);
    // Converts the next row (rows come top to bottom) into `out`. Errors handed
    // on to the right and below are kept here, not written into the rows: all
    // additions are non-negative, so adding them up and saturating once gives
    // the same value as saturating after each.
    void convertRow(const uint8_t* row, uint16_t* out);

  private:
    void ditherRow(const uint8_t* row, uint16_t* out);
    int width_;
    int height_;
    int y_ = 0;
    bool dither_;
    uint8_t order_[4];                // the four neighbour positions in the image's ordering
    std::vector<uint32_t> incoming_;  // per pixel of this row: the errors handed down to it
    std::vector<uint32_t> outgoing_;  // per pixel of the next row
};

// The whole image at once (tests, tools): rgb is width*height triples.
void convertRgbTo555(const uint8_t* rgb, int width, int height, bool dither, uint16_t* out);

}  // namespace zembla
