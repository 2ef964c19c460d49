/*
 * Encodes top-down RGB triples into a 24-bit bottom-up bitmap and decodes such a file back into
 * top-down RGB. Both directions use the same padded row stride. Both swap between RGB order in
 * memory and blue-green-red order on disk, and flip the row order so buffer row 0 is the top of
 * the picture. The decoder checks the header fields and the byte count before it reads any pixel.
 */
#include "BmpFile.h"

#include <cstring>

namespace zembla::assets {

namespace {
// Three bytes per pixel, rounded up to a multiple of four: width 5 gives 15 bytes, padded to 16.
size_t rowBytes(int width) {
    return (size_t(width) * 3 + 3) & ~size_t(3);
}
}  // namespace

std::vector<uint8_t> encodeBmp(int width, int height, const std::vector<uint8_t>& rgb) {
    const size_t stride = rowBytes(width);
    const size_t image = stride * size_t(height);
    // Pixels start right after the two headers, at 14 + 40 = 54 bytes.
    BmpFileHeader fh{{'B', 'M'}, uint32_t(54 + image), 0, 0, 54};
    BmpInfoHeader ih{40, width, height, 1, 24, 0, uint32_t(image), 2835, 2835, 0, 0};
    // The zero-filled vector leaves every row's padding bytes zero.
    std::vector<uint8_t> out(54 + image, 0);
    std::memcpy(out.data(), &fh, sizeof fh);
    std::memcpy(out.data() + 14, &ih, sizeof ih);
    for (int y = 0; y < height; ++y) {
        // Buffer row y goes to file row height-1-y, because a positive height stores the bottom
        // row first.
        uint8_t* row = out.data() + 54 + size_t(height - 1 - y) * stride;
        const uint8_t* src = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            row[3 * x] = src[3 * x + 2];
            row[3 * x + 1] = src[3 * x + 1];
            row[3 * x + 2] = src[3 * x];
        }
    }
    return out;
}

bool decodeBmp(const std::vector<uint8_t>& bytes, BmpImage& out) {
    if (bytes.size() < 54) return false;
    BmpFileHeader fh;
    BmpInfoHeader ih;
    std::memcpy(&fh, bytes.data(), sizeof fh);
    std::memcpy(&ih, bytes.data() + 14, sizeof ih);
    if (fh.magic[0] != 'B' || fh.magic[1] != 'M' || ih.bitCount != 24 || ih.compression != 0) return false;
    if (ih.width <= 0 || ih.height <= 0 || ih.width > 16384 || ih.height > 16384) return false;
    const size_t stride = rowBytes(ih.width);
    // Dividing the bytes after the pixel offset by the stride checks that all height rows fit,
    // without multiplying stride by height.
    if (fh.pixelOffset > bytes.size() || (bytes.size() - fh.pixelOffset) / stride < size_t(ih.height))
        return false;
    out.width = ih.width;
    out.height = ih.height;
    out.rgb.assign(size_t(ih.width) * size_t(ih.height) * 3, 0);
    for (int y = 0; y < ih.height; ++y) {
        const uint8_t* row = bytes.data() + fh.pixelOffset + size_t(ih.height - 1 - y) * stride;
        uint8_t* dst = out.rgb.data() + size_t(y) * size_t(ih.width) * 3;
        for (int x = 0; x < ih.width; ++x) {
            dst[3 * x] = row[3 * x + 2];
            dst[3 * x + 1] = row[3 * x + 1];
            dst[3 * x + 2] = row[3 * x];
        }
    }
    return true;
}

}  // namespace zembla::assets
