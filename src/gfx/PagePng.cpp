/*
 * Converts a 5-5-5 page into packed 8-bit RGB, widening each channel, then writes it through
 * libpng's simplified write interface.
 */
#include "gfx/PagePng.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "gfx/PixelFormat.h"

namespace zembla {

bool writePagePng(const CPage& page, const std::string& path) {
    std::vector<uint8_t> rgb(size_t(page.width()) * size_t(page.height()) * 3);
    for (int y = 0; y < page.height(); ++y) {
        // Rows are located by the pitch, which can exceed the width.
        const uint16_t* row = page.pixels() + size_t(y) * size_t(page.pitchPixels());
        for (int x = 0; x < page.width(); ++x) {
            uint8_t* o = &rgb[(size_t(y) * size_t(page.width()) + size_t(x)) * 3];
            o[0] = widen5((row[x] >> 10) & 31);
            o[1] = widen5((row[x] >> 5) & 31);
            o[2] = widen5(row[x] & 31);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(page.width());
    image.height = png_uint_32(page.height());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng the rows are packed at width x 3 bytes. A non-zero return
    // means the write succeeded.
    return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace zembla
