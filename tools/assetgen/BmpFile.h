// BmpFile: the 24-bit Windows bitmap the dialogs and buttons are loaded from —
// a 14-byte file header, a 40-byte info header and bottom-up rows of blue,
// green, red padded to four bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets {

#pragma pack(push, 1)
struct BmpFileHeader {
    char magic[2];  // "BM"
    uint32_t fileSize;
    uint16_t reserved1;
    uint16_t reserved2;
    uint32_t pixelOffset;  // 54
};
static_assert(sizeof(BmpFileHeader) == 14);

struct BmpInfoHeader {
    uint32_t size;  // 40
    int32_t width;
    int32_t height;        // positive: rows bottom-up
    uint16_t planes;       // 1
    uint16_t bitCount;     // 24
    uint32_t compression;  // 0
    uint32_t imageSize;
    int32_t xPixelsPerMetre;
    int32_t yPixelsPerMetre;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
};
static_assert(sizeof(BmpInfoHeader) == 40);
#pragma pack(pop)

// rgb: width*height triples, rows top to bottom.
std::vector<uint8_t> encodeBmp(int width, int height, const std::vector<uint8_t>& rgb);

// A decoded 24-bit bitmap (tests and the contact sheet read back what was written).
struct BmpImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom
};
// False for anything but an uncompressed 24-bit bitmap whose rows fit the bytes.
bool decodeBmp(const std::vector<uint8_t>& bytes, BmpImage& out);

}  // namespace zembla::assets
