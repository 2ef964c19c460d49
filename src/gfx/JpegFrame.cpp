#include "gfx/JpegFrame.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

#include <jpeglib.h>

#include "gfx/PixelFormat.h"

namespace zembla {

namespace {

// Neighbour positions of the error diffusion.
enum Neighbour : uint8_t { kRight = 0, kBelowLeft = 1, kBelow = 2, kBelowRight = 3 };

constexpr size_t kJpegMemoryLimit = size_t(128) << 20;

uint8_t addSaturated(uint8_t v, int add) {
    const int s = v + add;
    return uint8_t(s > 255 ? 255 : s);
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
void onJpegMessage(j_common_ptr, int) {}   // warnings (a short stream) are not reported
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

// Decodes every row, converting each as soon as the row below it is decoded
// (the diffusion adds to the row below). rows: two rows of width*3 bytes.
bool decodeRows(JpegSession* s, const Rgb555Converter* converter, uint8_t* rows, uint16_t* out) {
    if (setjmp(s->err.jump)) return false;
    s->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&s->cinfo);
    const JDIMENSION width = s->cinfo.output_width, height = s->cinfo.output_height;
    if (s->cinfo.output_components != 3 || width != s->cinfo.image_width || height != s->cinfo.image_height)
        return false;
    uint8_t* current = rows;
    uint8_t* next = rows + size_t(width) * 3;
    JSAMPROW row = current;
    if (jpeg_read_scanlines(&s->cinfo, &row, 1) != 1) return false;
    for (JDIMENSION y = 0; y < height; ++y) {
        const bool last = y + 1 == height;
        if (!last) {
            row = next;
            if (jpeg_read_scanlines(&s->cinfo, &row, 1) != 1) return false;
        }
        converter->convertRow(int(y), current, last ? nullptr : next, out + size_t(y) * width);
        std::swap(current, next);
    }
    return true;
}

void closeSession(JpegSession* s) { jpeg_destroy_decompress(&s->cinfo); }

}  // namespace

Rgb555Converter::Rgb555Converter(int width, int height, bool dither)
    : width_(width), dither_(dither), order_{kRight, kBelowLeft, kBelow, kBelowRight} {
    if (!dither) return;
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

void Rgb555Converter::diffuse(int x, int y, uint8_t* row, uint8_t* below, int channel, int error) const {
    if (error == 0 || !below) return;   // the last row diffuses nothing
    const int c = channel;
    const int third = error / 3;
    if (width_ == 1) {
        below[c] = addSaturated(below[c], error);
    } else if (x == 0) {
        row[3 + c] = addSaturated(row[3 + c], third);
        below[c] = addSaturated(below[c], third);
        below[3 + c] = addSaturated(below[3 + c], error - 2 * third);
    } else if (x == width_ - 1) {
        const int half = error / 2;
        below[3 * x + c] = addSaturated(below[3 * x + c], half);
        below[3 * (x - 1) + c] = addSaturated(below[3 * (x - 1) + c], error - half);
    } else {
        below[3 * (x - 1) + c] = addSaturated(below[3 * (x - 1) + c], third);
        below[3 * x + c] = addSaturated(below[3 * x + c], third);
        uint8_t* target = nullptr;
        switch (order_[(x + y) & 3]) {
            case kRight: target = row + 3 * (x + 1); break;
            case kBelowLeft: target = below + 3 * (x - 1); break;
            case kBelow: target = below + 3 * x; break;
            default: target = below + 3 * (x + 1); break;
        }
        target[c] = addSaturated(target[c], error - 2 * third);
    }
}

void Rgb555Converter::convertRow(int y, uint8_t* row, uint8_t* below, uint16_t* out) const {
    if (!dither_) {
        for (int x = 0; x < width_; ++x, row += 3) out[x] = rgbTo555(row[0], row[1], row[2]);
        return;
    }
    for (int x = 0; x < width_; ++x) {
        uint8_t* p = row + 3 * x;
        out[x] = rgbTo555(p[0], p[1], p[2]);
        for (int c = 0; c < 3; ++c) diffuse(x, y, row, below, c, p[c] & 7);
    }
}

void convertRgbTo555(uint8_t* rgb, int width, int height, bool dither, uint16_t* out) {
    const Rgb555Converter converter(width, height, dither);
    const size_t stride = size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        uint8_t* below = y + 1 < height ? rgb + (size_t(y) + 1) * stride : nullptr;
        converter.convertRow(y, rgb + size_t(y) * stride, below, out + size_t(y) * size_t(width));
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
    std::vector<uint8_t> rows(size_t(width) * 3 * 2);
    const Rgb555Converter converter(width, height, dither);
    const bool ok = decodeRows(&session, &converter, rows.data(), out.data());
    closeSession(&session);
    if (!ok) {
        out.clear();
        return JpegResult::Unreadable;
    }
    return JpegResult::Ok;
}

}  // namespace zembla
