// Writes a drawing page as an RGB PNG file, for the drivers that render
// screens and dialogs with the generated art for a look by eye.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/CPage.h"

namespace zembla::testkit {

inline bool writePng(const CPage& page, const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, f);
        png_set_IHDR(png, info, page.width(), page.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(size_t(page.width()) * 3);
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const uint16_t p = page.pixel(x, y);
                row[x * 3] = png_byte(((p >> 10) & 31) * 255 / 31);
                row[x * 3 + 1] = png_byte(((p >> 5) & 31) * 255 / 31);
                row[x * 3 + 2] = png_byte((p & 31) * 255 / 31);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return ok;
}

}  // namespace zembla::testkit
