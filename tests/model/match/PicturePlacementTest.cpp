/*
 * Checks PicturePlacement::compute against origins worked by hand for horizontal and vertical
 * pictures. It also checks PlacementJitter::draw for range, distinct values and replay from one
 * seed, plus the inclusive play-area bounds and picture file names.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/core/SeededRandom.h"
#include "model/match/PictureFile.h"
#include "model/match/PicturePlacement.h"
#include "protocol/GameRecords.h"

namespace zembla {
namespace {

// Builds a jitter from four chosen values instead of drawing one, so the expected origins can be
// worked by hand.
PlacementJitter jitter(int j0, int j1, int j2, int j3) {
    PlacementJitter j;
    j.values[0] = int8_t(j0);
    j.values[1] = int8_t(j1);
    j.values[2] = int8_t(j2);
    j.values[3] = int8_t(j3);
    return j;
}

TEST(PicturePlacement, OriginsFollowTheLayoutTable) {
    struct Case {
        bool vertical;
        int w, h;
        PlacementJitter j;
        PicturePoint left, right;
    } cases[] = {
        // Short horizontal picture: centred across, resting on the middle line.
        {false, 700, 250, jitter(0, 0, 0, 0), {160, 61}, {160, 317}},
        // Full-size horizontal picture: the jittered bases themselves.
        {false, 742, 274, jitter(-2, 1, 2, -1), {138, 40}, {138, 321}},
        // Narrow vertical picture: ending at and starting beside the middle column.
        {true, 300, 500, jitter(1, 0, -1, 0), {141 + 68, 37 - 1 + 29}, {141 + 374, 36 + 29}},
        // Full-size vertical picture.
        {true, 366, 558, jitter(0, 2, 0, 0), {140, 38}, {518, 38}},
    };
    for (const Case& c : cases) {
        PicturePlacement p = PicturePlacement::compute(c.vertical, c.w, c.h, c.j);
        EXPECT_EQ(p.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(p.right, c.right) << c.w << "x" << c.h;
    }
    PicturePlacement p = PicturePlacement::compute(false, 742, 274, jitter(-2, 1, 2, -1));
    // midY is the midpoint of the two origins' y: (40 + 321) / 2 = 180.
    EXPECT_EQ(p.midY, (40 + 321) / 2);
    EXPECT_EQ(p.midX, (138 + 517) / 2);
}

TEST(PicturePlacement, JitterValuesAreDistinctWithinTwoPixelsAndReplayFromTheSeed) {
    SeededRandom random(99), again(99);
    std::set<std::vector<int>> seen;
    for (int load = 0; load < 200; ++load) {
        // Two generators seeded alike must draw the same values in step.
        PlacementJitter j = PlacementJitter::draw(random);
        PlacementJitter k = PlacementJitter::draw(again);
        std::set<int> distinct;
        std::vector<int> values;
        for (int i = 0; i < 4; ++i) {
            EXPECT_GE(j.values[i], -2);
            EXPECT_LE(j.values[i], 2);
            EXPECT_EQ(j.values[i], k.values[i]);
            distinct.insert(j.values[i]);
            values.push_back(j.values[i]);
        }
        // Four distinct values come from the five in -2..2, so every draw leaves exactly one out.
        EXPECT_EQ(distinct.size(), 4u);
        seen.insert(values);
    }
    // The shuffle really moves the values around.
    EXPECT_GT(seen.size(), 10u);
}

TEST(PicturePlacement, PlayAreaBoundsAreIncluded) {
    // Both ends are inside, x 140 and 882 and y 38 and 596; one pixel beyond is outside.
    EXPECT_TRUE(inPlayArea(140, 38));
    EXPECT_TRUE(inPlayArea(882, 596));
    EXPECT_FALSE(inPlayArea(139, 300));
    EXPECT_FALSE(inPlayArea(500, 597));
}

TEST(PictureFile, NamesCarryTheOrientationAndSevenDigits) {
    // Orientation 0 gives h and any other value gives v. Numbers are zero-padded to seven digits,
    // and longer numbers are kept whole.
    EXPECT_EQ(pictureFileName(0, 123), "h0000123.spr");
    EXPECT_EQ(pictureFileName(1, 45), "v0000045.spr");
    EXPECT_EQ(pictureFileName(7, 12345678), "v12345678.spr");
    PictureEntry e;
    e.number = 9;
    // A default entry is horizontal, and the path is relative, under pic, with backslashes.
    EXPECT_EQ(picturePath(e), ".\\pic\\h0000009.spr");
}

}  // namespace
}  // namespace zembla
