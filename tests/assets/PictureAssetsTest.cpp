// The picture set: names, sizes that fit the play area, ten hit records, and
// images 0 and 1 that differ only inside the hit rectangles and inside every one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GeneratedAssets.h"
#include "PictureSet.h"
#include "gfx/xSprite.h"

namespace zembla::assets::test {
namespace {

namespace fs = std::filesystem;

// The names are sorted so the tests visit the files in a stable order.
std::vector<std::string> pictureFiles() {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(generatedFolder() + "/pic"))
        if (e.path().extension() == ".spr") files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(PictureAssets, AtLeastFortyFilesOfBothOrientationsNamedAsTheClientBuildsThem) {
    std::vector<std::string> files = pictureFiles();
    ASSERT_GE(files.size(), 40u);
    int h = 0, v = 0;
    for (const std::string& f : files) {
        // Twelve characters: one orientation letter, seven digits read by substr(1, 7), and the
        // four of ".spr"; pictureFileName must rebuild exactly that name.
        ASSERT_EQ(f.size(), 12u) << f;
        int number = std::stoi(f.substr(1, 7));
        EXPECT_EQ(pictureFileName(f[0], number), f);
        (f[0] == 'h' ? h : v)++;
    }
    EXPECT_GT(h, 0);
    EXPECT_GT(v, 0);
}

// Pixels lying on a rectangle's edge do not count as inside.
bool strictlyInside(const spr::FrameRect& r, int x, int y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

TEST(PictureAssets, ImagesDifferOnlyInsideTheHitRectanglesAndInsideEachOfThem) {
    for (const std::string& name : pictureFiles()) {
        SCOPED_TRACE(name);
        xSprite s;
        ASSERT_TRUE(s.load(generatedFolder() + "/pic/" + name, 555));
        ASSERT_EQ(s.frameCount(), 2);
        const SpriteFrame& base = *s.frame(0);
        const SpriteFrame& altered = *s.frame(1);
        ASSERT_EQ(base.rectsA.size(), 10u);
        ASSERT_FALSE(base.runCoded);
        ASSERT_FALSE(altered.runCoded);
        ASSERT_EQ(altered.width, base.width);
        ASSERT_EQ(altered.height, base.height);
        // Stacked pictures may be up to 742 wide but under 274 high; side-by-side ones up to 366
        // wide and 558 high.
        if (name[0] == 'h') {  // stacked: one picture above the other in 742 x 558
            EXPECT_LE(base.width, 742);
            EXPECT_LT(base.height, 274);
        } else {  // side by side
            EXPECT_LE(base.width, 366);
            EXPECT_LE(base.height, 558);
        }
        // differing[k] counts changed pixels strictly inside rectangle k; a pixel inside
        // overlapping rectangles counts once for each of them.
        std::vector<int> differing(base.rectsA.size(), 0);
        for (const spr::FrameRect& r : base.rectsA) {
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, base.width);
            EXPECT_LE(r.bottom, base.height);
        }
        int outside = 0;
        for (int y = 0; y < base.height; ++y)
            for (int x = 0; x < base.width; ++x) {
                // Both frames are uncoded and the same size, so one row-major index addresses the
                // same pixel in both blocks.
                size_t i = size_t(y) * size_t(base.width) + size_t(x);
                if (base.block[i] == altered.block[i]) continue;
                bool in = false;
                for (size_t k = 0; k < base.rectsA.size(); ++k)
                    if (strictlyInside(base.rectsA[k], x, y)) {
                        differing[k]++;
                        in = true;
                    }
                outside += in ? 0 : 1;
            }
        // Every changed pixel must fall inside some rectangle, and every rectangle must hold more
        // than 40 changed pixels.
        EXPECT_EQ(outside, 0);
        for (size_t k = 0; k < differing.size(); ++k) EXPECT_GT(differing[k], 40) << "area " << k;
    }
}

TEST(PictureAssets, TheIndexListsEveryFileWithItsSize) {
    std::vector<uint8_t> bytes = readFile(generatedFolder() + "/pic/index.json");
    std::string index(bytes.begin(), bytes.end());
    for (const std::string& name : pictureFiles()) {
        // This is a plain text search of index.json, not a parse: it finds the entry's "file"
        // field, then looks for the matching "size" up to the next closing brace.
        size_t at = index.find("\"file\": \"" + name + "\"");
        ASSERT_NE(at, std::string::npos) << name;
        std::string size =
            "\"size\": " + std::to_string(fs::file_size(generatedFolder() + "/pic/" + name)) + ",";
        size_t end = index.find('}', at);
        EXPECT_NE(index.substr(at, end - at).find(size), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace zembla::assets::test
