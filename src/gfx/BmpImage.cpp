/*
 * Decodes uncompressed 24- and 32-bit bitmaps held in memory into a 5-5-5 page. readLayout checks
 * the headers against the byte count and derives a Layout; decode then converts each stored row
 * into its page row. load reads a whole file into memory and hands it to decode. On every failure
 * the page ends up released by create, so it holds no pixels.
 */
#include "gfx/BmpImage.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/CPage.h"

namespace zembla {

namespace {

// The only compression value accepted; any other is Unsupported.
constexpr uint32_t kUncompressed = 0;

// Keeps the top five bits of each 8-bit channel: red goes to bits 10-14, green to 5-9, blue to
// 0-4. For example (255, 128, 8) gives 31<<10 | 16<<5 | 1 = 0x7E01.
uint16_t to555(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
}

// What decode needs, derived by readLayout: height is always positive, with topDown holding the
// sign, and stride is the padded byte length of one stored row.
struct Layout {
    int width = 0, height = 0;
    bool topDown = false;
    int bytesPerPixel = 0;
    uint64_t stride = 0;
    uint64_t pixelOffset = 0;
};

// Each field is read only after the bytes under it are known to be present. out is filled before
// the last two checks, so callers may use it only when None is returned.
BmpError readLayout(const uint8_t* data, size_t size, Layout& out) {
    if (size < sizeof(BmpFileHeader)) return BmpError::Truncated;
    BmpFileHeader file;
    std::memcpy(&file, data, sizeof file);
    if (file.magic[0] != 'B' || file.magic[1] != 'M') return BmpError::NotBitmap;
    if (size < sizeof(BmpFileHeader) + sizeof(BmpInfoHeader)) return BmpError::Truncated;
    BmpInfoHeader info;
    std::memcpy(&info, data + sizeof file, sizeof info);
    if (info.headerSize < sizeof(BmpInfoHeader)) return BmpError::Unsupported;  // the old 12-byte form
    // A header longer than 40 bytes is accepted and only its first 40 bytes are read, but the
    // pixels must still start after the full stated length.
    const uint64_t headersEnd = uint64_t(sizeof file) + info.headerSize;
    if (headersEnd > size) return BmpError::Truncated;
    if (file.pixelOffset < headersEnd) return BmpError::BadHeader;
    if (info.planes != 1) return BmpError::BadHeader;
    if (info.compression != kUncompressed) return BmpError::Unsupported;
    if (info.bitCount != 24 && info.bitCount != 32) return BmpError::Unsupported;
    // INT32_MIN is refused because its negation does not fit in int32_t.
    if (info.width <= 0 || info.height == 0 || info.height == INT32_MIN) return BmpError::BadHeader;
    const int64_t height = info.height < 0 ? -int64_t(info.height) : info.height;
    if (info.width > BmpImage::kMaxSide || height > BmpImage::kMaxSide) return BmpError::TooLarge;

    out.width = info.width;
    out.height = static_cast<int>(height);
    out.topDown = info.height < 0;
    out.bytesPerPixel = info.bitCount / 8;
    // Rows are padded to a multiple of 4 bytes: a 3-pixel 24-bit row needs 72 bits, so (72 + 31) /
    // 32 * 4 = 12 bytes.
    out.stride = (uint64_t(info.width) * info.bitCount + 31) / 32 * 4;
    out.pixelOffset = file.pixelOffset;
    const uint64_t pixelBytes = out.stride * uint64_t(out.height);
    // A stated image size smaller than the rows need is a lie about the picture.
    if (info.imageSize != 0 && info.imageSize < pixelBytes) return BmpError::BadHeader;
    // Sums are 64-bit and both sides are at most 8192, so this cannot overflow; it lets decode
    // read every row with no further checks.
    if (out.pixelOffset + pixelBytes > size) return BmpError::Truncated;
    return BmpError::None;
}

}  // namespace

// Returns a fixed text for each error.
const char* bmpErrorText(BmpError e) {
    switch (e) {
        case BmpError::None:
            return "no error";
        case BmpError::FileUnreadable:
            return "the file cannot be read";
        case BmpError::Truncated:
            return "the file is shorter than its headers say";
        case BmpError::NotBitmap:
            return "not a bitmap file";
        case BmpError::BadHeader:
            return "the bitmap header is inconsistent";
        case BmpError::Unsupported:
            return "only uncompressed 24- and 32-bit bitmaps are read";
        case BmpError::TooLarge:
            return "the bitmap is too large";
    }
    return "unknown error";
}

// Stored rows are bottom-up unless topDown: with height 4, data row 0 goes to page row 3. Pixels
// are stored blue, green, red, so src[2] is red; in 32-bit data the fourth byte is stepped over.
BmpError BmpImage::decode(const uint8_t* data, size_t size, CPage& page) {
    Layout l;
    if (const BmpError e = readLayout(data, size, l); e != BmpError::None) {
        page.create(0, 0);
        return e;
    }
    if (!page.create(l.width, l.height)) return BmpError::TooLarge;
    for (int row = 0; row < l.height; ++row) {
        const int y = l.topDown ? row : l.height - 1 - row;
        const uint8_t* src = data + l.pixelOffset + l.stride * uint64_t(row);
        // Uses the page's pitch, which may be wider than the picture.
        uint16_t* dst = page.pixels() + size_t(y) * size_t(page.pitchPixels());
        for (int x = 0; x < l.width; ++x, src += l.bytesPerPixel) dst[x] = to555(src[2], src[1], src[0]);
    }
    return BmpError::None;
}

BmpError BmpImage::load(const std::string& path, CPage& page) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        page.create(0, 0);
        return BmpError::FileUnreadable;
    }
    // An empty file gives size 0, and decode reports Truncated.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decode(bytes.data(), bytes.size(), page);
}

}  // namespace zembla
