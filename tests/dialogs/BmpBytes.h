// Builds bitmap files in memory for the tests, through the same header
// structs the reader uses.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gfx/BmpImage.h"

namespace zembla::test {

struct Rgb {
    uint8_t r, g, b;
};

// Rows are padded to 4 bytes: width 5 at 24 bits gives (120 + 31) / 32 × 4 = 16 bytes, one of them
// padding. 32-bit rows never need padding.
inline std::vector<uint8_t> makeBmp(int width, int height, const std::function<Rgb(int x, int y)>& colour,
                                    int bitCount = 24, bool topDown = false) {
    const size_t stride = (size_t(width) * bitCount + 31) / 32 * 4;
    BmpFileHeader file{};
    BmpInfoHeader info{};
    file.magic[0] = 'B', file.magic[1] = 'M';
    // The pixels start right after the two headers.
    file.pixelOffset = sizeof file + sizeof info;
    file.fileSize = uint32_t(file.pixelOffset + stride * size_t(height));
    info.headerSize = sizeof info;
    info.width = width;
    // A negative height marks rows stored top row first.
    info.height = topDown ? -height : height;
    info.planes = 1;
    info.bitCount = uint16_t(bitCount);
    info.imageSize = uint32_t(stride * size_t(height));
    // The buffer starts zeroed, so padding and the fourth byte of 32-bit pixels stay 0.
    std::vector<uint8_t> out(file.fileSize);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the last image row first.
        const int y = topDown ? row : height - 1 - row;
        uint8_t* p = out.data() + file.pixelOffset + stride * size_t(row);
        for (int x = 0; x < width; ++x, p += bitCount / 8) {
            const Rgb c = colour(x, y);
            // Bytes are stored in the order blue, green, red.
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    }
    return out;
}

inline std::vector<uint8_t> solidBmp(int width, int height, Rgb c) {
    return makeBmp(width, height, [c](int, int) { return c; });
}

inline bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Returns false if the file could not be opened or written.
    return bool(out);
}

}  // namespace zembla::test
