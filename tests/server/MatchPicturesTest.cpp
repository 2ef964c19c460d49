// The hit records the server reads out of a picture file: the first frame's
// size and ten records, each lying inside the picture; anything else leaves
// the picture out of matches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/match/MatchPictures.h"
#include "gfx/SpriteFormat.h"

namespace zembla::test {
namespace {

// Builds a sprite file in memory: a header with two frames, one frame record of the given size,
// then `records` rects, rect i spanning x from 10*i to 10*i+9. For example rect 9 spans 90 to 99,
// which is what the first test checks.
std::vector<uint8_t> pictureFile(int records, int16_t width, int16_t height, int16_t lastRight) {
    spr::FileHeader h{};
    std::memcpy(h.magic, spr::kMagic, sizeof h.magic);
    h.version = 32;
    h.bytesPerPixel = 2;
    h.pixelFormat = 555;
    h.frameCount = 2;
    spr::FrameRecord f{};
    f.width = width;
    f.height = height;
    f.rectCountA = static_cast<int16_t>(records);
    std::vector<uint8_t> out(sizeof h + sizeof f);
    std::memcpy(out.data(), &h, sizeof h);
    std::memcpy(out.data() + sizeof h, &f, sizeof f);
    for (int i = 0; i < records; ++i) {
        spr::FrameRect r{int16_t(i), int16_t(10 * i), 5, int16_t(10 * i + 9), 40, 0};
        // Only the last rect's right edge is overridden, so one call can make that rect run past
        // the width (367 against 366) or end before its own left edge (80 against 90).
        if (i == records - 1) r.right = lastRight;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&r);
        out.insert(out.end(), p, p + sizeof r);
    }
    return out;
}

TEST(MatchPicturesTest, ReadsTenRecordsInsideThePictureAndRejectsTheRest) {
    // Twelve records are accepted, and the two past the tenth are not checked against anything.
    // Record 11's right edge of 120 still lies beyond its left edge of 110 and within the width of
    // 366.
    std::optional<PictureAreas> good = MatchPictures::parse(pictureFile(12, 366, 556, 120));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->width, 366);
    EXPECT_EQ(good->areas[9].x1, 90);
    EXPECT_EQ(good->areas[9].x2, 99);
    // Area 3 spans x 30 to 39, so x 35 lies inside it. The test also expects y 20 to be inside.
    EXPECT_TRUE(good->areas[3].contains(35, 20));

    std::vector<uint8_t> notSprite = pictureFile(10, 366, 556, 99);
    // Spoiling the first magic byte must be enough for the file to be rejected.
    notSprite[0] = 'X';
    std::vector<uint8_t> truncated = pictureFile(10, 366, 556, 99);
    // Dropping one byte leaves the tenth record incomplete.
    truncated.resize(truncated.size() - 1);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"nine records", pictureFile(9, 366, 556, 89)},
        {"a record beyond the width", pictureFile(10, 366, 556, 367)},
        {"a record turned inside out", pictureFile(10, 366, 556, 80)},
        {"no size", pictureFile(10, 0, 556, 99)},
        {"not a sprite", notSprite},
        {"cut short", truncated},
        {"empty", {}},
    };
    // `what` is streamed into the failure message so that a failing case can be named.
    for (const Case& c : cases) EXPECT_FALSE(MatchPictures::parse(c.bytes)) << c.what;
}

TEST(MatchPicturesTest, AMissingFileIsUnusable) {
    MatchPictures pictures;
    pictures.setFolder("/nonexistent-folder");
    // With the folder unreadable, a lookup finds nothing on disk and answers null rather than an
    // empty entry.
    EXPECT_EQ(pictures.find(0, 1), nullptr);
    PictureAreas areas;
    areas.width = 740;
    // Areas added by hand are then found under the same pair of numbers, with no file read.
    pictures.add(0, 1, areas);
    ASSERT_NE(pictures.find(0, 1), nullptr);
    EXPECT_EQ(pictures.find(1, 1), nullptr);  // the 'v' file of the same number is another picture
}

}  // namespace
}  // namespace zembla::test
