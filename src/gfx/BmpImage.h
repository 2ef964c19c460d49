// Windows bitmap files (".bmp") read into a 5-5-5 page. Only what the
// program's pictures use: uncompressed 24- and 32-bit, bottom-up or top-down.
// Every header field is checked against the bytes present; a file whose sizes
// promise more pixels than it holds is refused, never read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zembla {

class CPage;

#pragma pack(push, 1)
// "BM", the file size, two reserved words and where the pixels start.
struct BmpFileHeader {
    uint8_t magic[2];
    uint32_t fileSize;
    uint16_t reserved1;
    uint16_t reserved2;
    uint32_t pixelOffset;
};
// The 40-byte information header; later versions extend it and keep these fields.
struct BmpInfoHeader {
    uint32_t headerSize;
    int32_t width;
    int32_t height;  // negative: rows stored top-down
    uint16_t planes;
    uint16_t bitCount;
    uint32_t compression;
    uint32_t imageSize;  // may be 0 for uncompressed pictures
    int32_t xPixelsPerMeter;
    int32_t yPixelsPerMeter;
    uint32_t coloursUsed;
    uint32_t coloursImportant;
};
#pragma pack(pop)
static_assert(sizeof(BmpFileHeader) == 14);
static_assert(sizeof(BmpInfoHeader) == 40);

enum class BmpError {
    None,
    FileUnreadable,
    Truncated,    // fewer bytes than the headers promise
    NotBitmap,    // no "BM"
    BadHeader,    // sizes, planes or offsets that cannot be right
    Unsupported,  // compressed, palette or 16-bit pictures
    TooLarge,     // beyond kMaxSide on a side
};

const char* bmpErrorText(BmpError e);

class BmpImage {
  public:
    static constexpr int kMaxSide = 8192;

    // Decodes into page (created at the picture's size). On failure the page
    // is left without pixels.
    static BmpError decode(const uint8_t* data, size_t size, CPage& page);
    // Reads a file by its path on this file system.
    static BmpError load(const std::string& path, CPage& page);
};

}  // namespace zembla
