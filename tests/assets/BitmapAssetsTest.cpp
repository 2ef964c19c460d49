// Every bitmap is a 24-bit BMP of the manifest's size; dialogs are cut out by
// magenta at their corners, buttons are strips of four equal images.
#include <gtest/gtest.h>

#include <cstring>

#include "BmpFile.h"
#include "GeneratedAssets.h"
#include "Manifest.h"

namespace zembla::assets::test {
namespace {

bool magenta(const BmpImage& img, int x, int y) {
    // Pixels are packed three bytes each, row by row: on a 3-pixel-wide image, x=2, y=1 starts at
    // (1×3+2)×3 = 15.
    const uint8_t* p = &img.rgb[(size_t(y) * size_t(img.width) + size_t(x)) * 3];
    return p[0] == 255 && p[1] == 0 && p[2] == 255;
}

TEST(BitmapAssets, EveryBitmapDecodesAtItsSizeWithItsShape) {
    for (const BitmapSpec& b : bitmapManifest()) {
        SCOPED_TRACE(b.path);
        std::string path = findPath(generatedFolder(), b.path);
        ASSERT_FALSE(path.empty());
        BmpImage img;
        ASSERT_TRUE(decodeBmp(readFile(path), img));
        EXPECT_EQ(img.width, b.width);
        EXPECT_EQ(img.height, b.height);
        // Dialogs must be keyed at two opposite corners and solid at the centre; screens must be
        // solid at the top-left; button strips must have a height divisible by four.
        if (b.look == Look::Dialog) {
            EXPECT_TRUE(magenta(img, 0, 0));
            EXPECT_TRUE(magenta(img, img.width - 1, img.height - 1));
            EXPECT_FALSE(magenta(img, img.width / 2, img.height / 2));
        }
        if (b.look == Look::Screen) {
            EXPECT_FALSE(magenta(img, 0, 0));
        }
        if (b.look == Look::Button) {
            EXPECT_EQ(img.height % 4, 0);
        }
    }
}

TEST(BitmapAssets, BmpReaderRefusesWhatItCannotHold) {
    // 3 × 2 pixels × 3 bytes = 18 bytes of colour.
    std::vector<uint8_t> good = encodeBmp(3, 2, std::vector<uint8_t>(18, 7));
    BmpImage img;
    ASSERT_TRUE(decodeBmp(good, img));
    EXPECT_EQ(img.rgb, std::vector<uint8_t>(18, 7));
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    EXPECT_FALSE(decodeBmp(cut, img));
    std::vector<uint8_t> huge = good;
    int32_t height = 1 << 20;
    // Offset 22 in a BMP header holds the height; 1 << 20 rows is far more than the file's bytes
    // can hold.
    std::memcpy(huge.data() + 22, &height, 4);
    EXPECT_FALSE(decodeBmp(huge, img));
}

}  // namespace
}  // namespace zembla::assets::test
