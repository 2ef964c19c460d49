// Writing a page as a JPEG file (the window capture).
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "gfx/CPage.h"
#include "gfx/PixelBlend.h"

namespace zembla {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// jump back to saveJpeg, which cleans up.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}
void onJpegMessage(j_common_ptr) {}

// One page row as 24-bit RGB: each 5-bit channel times 8.
void toRgb(const uint16_t* row, int width, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        const uint16_t p = row[x];
        out[3 * x] = uint8_t(px::red(p) << 3);
        out[3 * x + 1] = uint8_t(px::green(p) << 3);
        out[3 * x + 2] = uint8_t(px::blue(p) << 3);
    }
}

bool writeJpeg(std::FILE* file, const uint16_t* pixels, int width, int height, int pitch, int quality,
               std::vector<uint8_t>& rgb) {
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.output_message = onJpegMessage;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality < 0 ? 0 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    JSAMPROW row = rgb.data();
    while (info.next_scanline < info.image_height) {
        toRgb(pixels + ptrdiff_t(info.next_scanline) * pitch, width, rgb.data());
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool CPage::saveJpeg(const std::string& path, int quality) const {
    if (!pixels_) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<uint8_t> rgb(size_t(width_) * 3);
    bool ok = writeJpeg(file, pixels_, width_, height_, pitch_, quality, rgb);
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path.c_str());  // no half-written picture stays behind
    return ok;
}

}  // namespace zembla
