// The avatar module's pictures.
#include "AvatarArt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace avatar {

namespace {

// The 14-byte file header plus the 40-byte information header; the pixel offset may not point
// inside them.
constexpr size_t kHeaderBytes = 54;

uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t u16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Appends the file to out in 8 KiB pieces; false when it cannot be opened, a read fails or the
// total would pass limit, so an oversized file is refused before it is held whole.
bool readAll(const std::string& path, size_t limit, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t buffer[8192];
    size_t n;
    bool ok = true;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        ok = out.size() + n <= limit;
        if (ok) out.insert(out.end(), buffer, buffer + n);
    }
    ok = ok && !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

bool readBitmap(const std::string& path, int width, int height, Picture& out) {
    if (width <= 0 || height <= 0) return false;
    // Rows are padded to a multiple of 4 bytes: a width of 75 gives 225 bytes, padded to 228.
    const size_t rowBytes = (size_t(width) * 3 + 3) & ~size_t(3);
    std::vector<uint8_t> bytes;
    // The limit is the headers and pixel rows plus 4096 bytes; any larger file is refused.
    if (!readAll(path, kHeaderBytes + rowBytes * size_t(height) + 4096, bytes)) return false;
    if (bytes.size() < kHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const uint8_t* info = bytes.data() + 14;
    const uint32_t offset = u32(bytes.data() + 10);
    const int32_t w = int32_t(u32(info + 4));
    const int32_t h = int32_t(u32(info + 8));
    // Accepts only an information header of at least 40 bytes, the exact width, the height either
    // way up, 24 bits a pixel and no compression.
    if (u32(info) < 40 || w != width || (h != height && h != -height) || u16(info + 14) != 24 ||
        u32(info + 16) != 0)
        return false;
    if (offset < kHeaderBytes || offset > bytes.size() || bytes.size() - offset < rowBytes * size_t(height))
        return false;
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.resize(size_t(width) * size_t(height));
    for (int row = 0; row < height; ++row) {
        const int fileRow = h > 0 ? height - 1 - row : row;  // positive heights are stored bottom-up
        const uint8_t* src = bytes.data() + offset + rowBytes * size_t(fileRow);
        uint16_t* dst = p.pixels.data() + size_t(row) * size_t(width);
        for (int x = 0; x < width; ++x, src += 3) {
            const uint8_t b = src[0], g = src[1], r = src[2];
            // Magenta becomes 0, without the opaque bit; other colours keep the top 5 bits of each
            // channel: r 0xFF, g 0x80, b 0 gives 0x8000 | 31 << 10 | 16 << 5 = 0xFE00.
            const bool key = r == 0xFF && g == 0 && b == 0xFF;
            dst[x] = key ? 0 : uint16_t(Picture::kOpaque | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        }
    }
    out = std::move(p);
    return true;
}

void drawScaled(const Picture& source, int top, int rows, const Target& target, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || rows <= 0 || source.width <= 0) return;
    // 64-bit products: a huge rectangle cannot overflow the mapping.
    const int left = std::max(x, target.clipLeft),
              right = int(std::min<int64_t>(int64_t(x) + w, target.clipRight));
    const int upper = std::max(y, target.clipTop),
              lower = int(std::min<int64_t>(int64_t(y) + h, target.clipBottom));
    for (int py = upper; py < lower; ++py) {
        // Nearest-neighbour rows: with rows 125 and h 250, page rows y to y+249 map to source rows
        // top to top+124; py is never above y, so the offset is never negative.
        const int sy = top + int((int64_t(py) - y) * rows / h);
        const uint16_t* src = source.pixels.data() + size_t(sy) * size_t(source.width);
        uint16_t* dst = target.pixels + int64_t(py) * target.pitchPixels;
        for (int px = left; px < right; ++px) {
            const uint16_t s = src[(int64_t(px) - x) * source.width / w];
            // Only opaque pixels are written, with the mark bit cleared so the page receives plain
            // 5-5-5.
            if (s & Picture::kOpaque) dst[px] = uint16_t(s & 0x7FFF);
        }
    }
}

}  // namespace avatar
