// The bitmap reader on good pictures of every accepted form and on files
// whose headers are cut short or lie about their sizes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "BmpBytes.h"
#include "gfx/CPage.h"

namespace zembla {
namespace {

using test::makeBmp;
using test::Rgb;

// Every pixel distinct enough to show a flipped or shifted row.
Rgb pattern(int x, int y) {
    // For x up to 5 and y up to 2, every channel stays under 256 without wrapping.
    return {uint8_t(x * 40), uint8_t(y * 40), uint8_t(255 - x * 8)};
}
// Keeps the top five bits of each channel, red highest: (1, 2) gives 40, 80, 247, then 5, 10, 30,
// which packs to 0x155E.
uint16_t pattern555(int x, int y) {
    const Rgb c = pattern(x, y);
    return uint16_t(((c.r >> 3) << 10) | ((c.g >> 3) << 5) | (c.b >> 3));
}

TEST(BmpImageTest, ReadsEveryAcceptedForm) {
    struct Case {
        int bits;
        bool topDown;
        int width;  // 5 leaves padding at the end of 24-bit rows
    } cases[] = {{24, false, 5}, {24, true, 5}, {32, false, 5}, {32, true, 6}, {24, false, 4}};
    for (const Case& c : cases) {
        const auto bytes = makeBmp(c.width, 3, pattern, c.bits, c.topDown);
        CPage page;
        ASSERT_EQ(BmpImage::decode(bytes.data(), bytes.size(), page), BmpError::None)
            << c.bits << " " << c.topDown;
        ASSERT_EQ(page.width(), c.width);
        ASSERT_EQ(page.height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < c.width; ++x)
                EXPECT_EQ(page.pixel(x, y), pattern555(x, y)) << x << "," << y << " bits " << c.bits;
    }
}

// Full red and full blue with no green pack to 0x7C1F.
TEST(BmpImageTest, MagentaBecomesTheKey) {
    const auto bytes = test::solidBmp(2, 2, {255, 0, 255});
    CPage page;
    ASSERT_EQ(BmpImage::decode(bytes.data(), bytes.size(), page), BmpError::None);
    EXPECT_EQ(page.pixel(1, 1), 0x7C1F);
}

// Header fields at their byte offsets in the file.
constexpr size_t kOffPixelOffset = 10, kOffWidth = 18, kOffHeight = 22, kOffPlanes = 26, kOffBits = 28,
                 kOffCompression = 30, kOffImageSize = 34, kOffHeaderSize = 14;

// Copies v's bytes over the field at that offset; memcpy needs no alignment.
template <class T>
void poke(std::vector<uint8_t>& b, size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}

// Each case spoils a fresh copy and names the error expected. A height of 6 needs 144 bytes, and a
// width of 9 gives rows of 28 bytes, 140 in all, against the 120 present. When the stored image
// size is kept, the taller height contradicts it instead. Dropping the last byte loses only
// padding, yet the cut row is still refused.
TEST(BmpImageTest, RefusesCutAndLyingFiles) {
    // 7 × 5 at 24 bits gives rows of 24 bytes, 21 of them pixels, 120 bytes in all.
    const auto good = makeBmp(7, 5, pattern);
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        BmpError expected;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, BmpError::Truncated},
        {"file header only", [](auto& b) { b.resize(14); }, BmpError::Truncated},
        {"info header cut", [](auto& b) { b.resize(30); }, BmpError::Truncated},
        {"last row cut", [](auto& b) { b.pop_back(); }, BmpError::Truncated},
        {"not BM", [](auto& b) { b[0] = 'X'; }, BmpError::NotBitmap},
        // With the image size left out, only the bytes present can refuse these.
        {"taller than the bytes",
         [](auto& b) { poke<int32_t>(b, kOffHeight, 6), poke<uint32_t>(b, kOffImageSize, 0); },
         BmpError::Truncated},
        {"wider than the bytes",
         [](auto& b) { poke<int32_t>(b, kOffWidth, 9), poke<uint32_t>(b, kOffImageSize, 0); },
         BmpError::Truncated},
        {"taller than its image size", [](auto& b) { poke<int32_t>(b, kOffHeight, 6); }, BmpError::BadHeader},
        {"huge height", [](auto& b) { poke<int32_t>(b, kOffHeight, 1 << 30); }, BmpError::TooLarge},
        {"most negative height", [](auto& b) { poke<int32_t>(b, kOffHeight, INT_MIN); }, BmpError::BadHeader},
        {"zero width", [](auto& b) { poke<int32_t>(b, kOffWidth, 0); }, BmpError::BadHeader},
        {"negative width", [](auto& b) { poke<int32_t>(b, kOffWidth, -7); }, BmpError::BadHeader},
        {"zero height", [](auto& b) { poke<int32_t>(b, kOffHeight, 0); }, BmpError::BadHeader},
        {"two planes", [](auto& b) { poke<uint16_t>(b, kOffPlanes, 2); }, BmpError::BadHeader},
        {"8-bit", [](auto& b) { poke<uint16_t>(b, kOffBits, 8); }, BmpError::Unsupported},
        {"compressed", [](auto& b) { poke<uint32_t>(b, kOffCompression, 1); }, BmpError::Unsupported},
        {"image size smaller than the rows", [](auto& b) { poke<uint32_t>(b, kOffImageSize, 10); },
         BmpError::BadHeader},
        {"pixels inside the headers", [](auto& b) { poke<uint32_t>(b, kOffPixelOffset, 20); },
         BmpError::BadHeader},
        {"pixels past the end", [](auto& b) { poke<uint32_t>(b, kOffPixelOffset, 0xFFFFFFF0u); },
         BmpError::Truncated},
        {"header size past the end", [](auto& b) { poke<uint32_t>(b, kOffHeaderSize, 0xFFFFFF00u); },
         BmpError::Truncated},
        {"old 12-byte header", [](auto& b) { poke<uint32_t>(b, kOffHeaderSize, 12); }, BmpError::Unsupported},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.spoil(bytes);
        CPage page;
        EXPECT_EQ(BmpImage::decode(bytes.data(), bytes.size(), page), c.expected) << c.what;
        // Every refusal must leave the page without pixels.
        EXPECT_FALSE(page.hasPixels()) << c.what;
    }
}

TEST(BmpImageTest, ZeroImageSizeIsAllowedAndAFailedLoadClearsThePage) {
    auto bytes = makeBmp(3, 2, pattern);
    poke<uint32_t>(bytes, kOffImageSize, 0);
    CPage page;
    // Decoding fills the page, so the failed load that follows must be what empties it.
    ASSERT_EQ(BmpImage::decode(bytes.data(), bytes.size(), page), BmpError::None);
    EXPECT_EQ(BmpImage::load("/nonexistent/picture.bmp", page), BmpError::FileUnreadable);
    EXPECT_FALSE(page.hasPixels());
}

}  // namespace
}  // namespace zembla
