#include "gfx/JpegFrame.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>

namespace zembla {

namespace {

// Neighbour positions of the error diffusion.
enum Neighbour : uint8_t { kRight = 0, kBelowLeft = 1, kBelow = 2, kBelowRight = 3 };

constexpr size_t kJpegMemoryLimit = size_t(128) << 20;

// A pixel as one word: red in bits 0-7, green 8-15, blue 16-23.
uint32_t loadPixel(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t to555(uint32_t v) {
    return uint16_t(((v & 0xF8u) << 7) | ((v & 0xF800u) >> 6) | ((v & 0xF80000u) >> 19));
}

// A third of each channel's error (0..7), floor: e * 11 / 32 for e below 8.
uint32_t thirdOf(uint32_t error) {
    return ((error * 11) >> 5) & 0x030303u;
}

// Adds per-channel amounts (each below 128) to a pixel, each channel
// saturating at 255: the low seven bits of a byte plus its amount cannot carry
// into the next byte, and a byte whose top bit was set and carries again has
// overflowed.
uint32_t addSaturated(uint32_t v, uint32_t amounts) {
    const uint32_t low = (v & 0x7F7F7F7Fu) + amounts;
    const uint32_t overflow = v & low & 0x80808080u;
    return (low ^ (v & 0x80808080u)) | ((overflow >> 7) * 0xFFu);
}

// libjpeg reports fatal errors through error_exit, which must not return: it
// jumps back to the setjmp of the call in progress. The functions below that
// set the jump point hold only plain data, so nothing with a destructor is
// skipped by the jump.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct JpegSession {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
};

void onJpegError(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}
void onJpegMessage(j_common_ptr, int) {}  // warnings (a short stream) are not reported
void onJpegOutput(j_common_ptr) {}

// Creates the decompressor and reads the stream's header.
bool openSession(JpegSession* s, const uint8_t* data, size_t size, int* width, int* height) {
    std::memset(s, 0, sizeof(*s));
    s->cinfo.err = jpeg_std_error(&s->err.pub);
    s->err.pub.error_exit = onJpegError;
    s->err.pub.emit_message = onJpegMessage;
    s->err.pub.output_message = onJpegOutput;
    if (setjmp(s->err.jump)) return false;
    jpeg_create_decompress(&s->cinfo);
    s->cinfo.mem->max_memory_to_use = long(kJpegMemoryLimit);
    jpeg_mem_src(&s->cinfo, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK) return false;
    *width = int(s->cinfo.image_width);
    *height = int(s->cinfo.image_height);
    return true;
}

// Decodes and converts every row. row: width*4 bytes.
bool decodeRows(JpegSession* s, Rgb555Converter* converter, uint8_t* row, uint16_t* out) {
    if (setjmp(s->err.jump)) return false;
    s->cinfo.out_color_space = JCS_EXT_RGBX;
    jpeg_start_decompress(&s->cinfo);
    const JDIMENSION width = s->cinfo.output_width, height = s->cinfo.output_height;
    if (s->cinfo.output_components != 4 || width != s->cinfo.image_width || height != s->cinfo.image_height)
        return false;
    for (JDIMENSION y = 0; y < height; ++y) {
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(&s->cinfo, rows, 1) != 1) return false;
        converter->convertRow(row, out + size_t(y) * width);
    }
    return true;
}

void closeSession(JpegSession* s) {
    jpeg_destroy_decompress(&s->cinfo);
}

}  // namespace

Rgb555Converter::Rgb555Converter(int width, int height, bool dither)
    : width_(width), height_(height), dither_(dither), order_{kRight, kBelowLeft, kBelow, kBelowRight} {
    if (!dither) return;
    incoming_.assign(size_t(width), 0);
    outgoing_.assign(size_t(width), 0);
    // Fisher-Yates with a small xorshift generator seeded from the image size:
    // the same image always gets the same ordering.
    uint32_t state = 0x9E3779B9u ^ (uint32_t(width) << 16) ^ uint32_t(height);
    for (int i = 3; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(order_[i], order_[state % uint32_t(i + 1)]);
    }
}

void Rgb555Converter::convertRow(const uint8_t* row, uint16_t* out) {
    if (dither_) {
        ditherRow(row, out);
    } else {
        for (int x = 0; x < width_; ++x) out[x] = to555(loadPixel(row + 4 * x));
    }
    ++y_;
}

// Per pixel: its value plus what it was handed, then its lost bits split over
// the neighbours. The shares for the row below gather in three running sums
// (for x - 1, x and x + 1); the sum for x - 1 is complete once x is done.
void Rgb555Converter::ditherRow(const uint8_t* row, uint16_t* out) {
    const int w = width_;
    const bool lastRow = y_ + 1 >= height_;
    const uint32_t* in = incoming_.data();
    uint32_t* next = outgoing_.data();
    uint32_t right = 0, left = 0, centre = 0, after = 0;
    for (int x = 0; x < w; ++x) {
        const uint32_t v = addSaturated(loadPixel(row + 4 * x), in[x] + right);
        out[x] = to555(v);
        right = 0;
        if (lastRow) continue;  // the last row diffuses nothing
        const uint32_t error = v & 0x070707u;
        if (w == 1) {
            centre += error;
        } else if (x == 0) {
            const uint32_t third = thirdOf(error);
            right = third;
            centre += third;
            after += error - 2 * third;
        } else if (x == w - 1) {
            const uint32_t half = (error >> 1) & 0x030303u;
            centre += half;
            left += error - half;
        } else {
            const uint32_t third = thirdOf(error), rest = error - 2 * third;
            left += third;
            centre += third;
            switch (order_[(x + y_) & 3]) {
                case kRight:
                    right = rest;
                    break;
                case kBelowLeft:
                    left += rest;
                    break;
                case kBelow:
                    centre += rest;
                    break;
                default:
                    after += rest;
                    break;
            }
        }
        if (x > 0) next[x - 1] = left;
        left = centre;
        centre = after;
        after = 0;
    }
    if (w > 0) next[w - 1] = left;
    incoming_.swap(outgoing_);
}

void convertRgbTo555(const uint8_t* rgb, int width, int height, bool dither, uint16_t* out) {
    Rgb555Converter converter(width, height, dither);
    std::vector<uint8_t> row(size_t(width) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            std::memcpy(&row[size_t(x) * 4], rgb + (size_t(y) * width + x) * 3, 3);
        converter.convertRow(row.data(), out + size_t(y) * size_t(width));
    }
}

JpegResult decodeJpegFrame(const uint8_t* data, size_t size, int width, int height, bool dither,
                           std::vector<uint16_t>& out) {
    if (width < 0 || height < 0 || size_t(width) * size_t(height) > size * kJpegMaxPixelsPerByte)
        return JpegResult::Unreadable;
    JpegSession session;
    int streamWidth = 0, streamHeight = 0;
    if (!openSession(&session, data, size, &streamWidth, &streamHeight)) {
        closeSession(&session);
        return JpegResult::Unreadable;
    }
    if (streamWidth != width || streamHeight != height) {
        closeSession(&session);
        return JpegResult::WrongSize;
    }
    out.assign(size_t(width) * size_t(height), 0);
    std::vector<uint8_t> row(size_t(width) * 4);
    Rgb555Converter converter(width, height, dither);
    const bool ok = decodeRows(&session, &converter, row.data(), out.data());
    closeSession(&session);
    if (!ok) {
        out.clear();
        return JpegResult::Unreadable;
    }
    return JpegResult::Ok;
}

}  // namespace zembla
