#include <gtest/gtest.h>

#include "MatchFixture.h"
#include "model/core/TickClock.h"
#include "model/match/FindMarks.h"
#include "model/match/HitTester.h"

namespace zembla {
namespace {

using testing::placedRow;
using testing::viewX;
using testing::viewY;

class HitTesterTest : public ::testing::Test {
  protected:
    ClickResult click(int x, int y, bool banner = false) {
        return tester.testClick(picture, marks, x, y, banner);
    }
    // A point inside difference k's area, on the given side.
    ClickResult clickDifference(int k, int side) { return click(viewX(30 + 60 * k), viewY(25, side)); }
    // A point in the left picture outside every area.
    ClickResult clickNothing() { return click(viewX(30), viewY(100, 0)); }

    ManualTickClock clock{1000};
    HitTester tester{clock};
    ShownPicture picture = placedRow();
    FindMarks marks;
};

TEST_F(HitTesterTest, ReportsTheDifferenceTheSideAndThePointInPictureCoordinates) {
    ClickResult left = clickDifference(2, 0);
    EXPECT_EQ(left.verdict, ClickVerdict::Found);
    EXPECT_EQ(left.difference, 2);
    EXPECT_EQ(left.side, 0);
    EXPECT_EQ(left.localX, 150);
    EXPECT_EQ(left.localY, 25);

    clock.advance(400);
    // The same area hits on the other picture too, whichever side shows the base version.
    ClickResult right = clickDifference(3, 1);
    EXPECT_EQ(right.verdict, ClickVerdict::Found);
    EXPECT_EQ(right.difference, 3);
    EXPECT_EQ(right.side, 1);
    EXPECT_EQ(right.localX, 210);
}

TEST_F(HitTesterTest, LockoutsEndExactlyAtTheirLength) {
    struct Case {
        bool firstRight;
        uint32_t gapMs;
        ClickVerdict second;
    } cases[] = {
        {false, 1999, ClickVerdict::Ignored},
        {false, 2000, ClickVerdict::Missed},
        {true, 399, ClickVerdict::Ignored},
        {true, 400, ClickVerdict::Missed},
    };
    for (const Case& c : cases) {
        tester.reset();
        clock.set(50000);
        ClickResult first = c.firstRight ? clickDifference(0, 0) : clickNothing();
        ASSERT_EQ(first.verdict, c.firstRight ? ClickVerdict::Found : ClickVerdict::Missed);
        if (c.firstRight) marks.markFound({}, 0, 0, false, 0, 0);
        clock.advance(c.gapMs);
        EXPECT_EQ(clickNothing().verdict, c.second) << c.firstRight << " " << c.gapMs;
        marks.reset();
    }
}

TEST_F(HitTesterTest, AnIgnoredClickDoesNotExtendTheLockout) {
    clickNothing();
    clock.advance(1500);
    EXPECT_EQ(clickNothing().verdict, ClickVerdict::Ignored);
    clock.advance(500);
    EXPECT_EQ(clickNothing().verdict, ClickVerdict::Missed);
}

TEST_F(HitTesterTest, TheLockoutHoldsAcrossTheClockWrap) {
    clock.set(0xffffff00u);
    clickNothing();
    clock.set(0xffffff00u + 1999u);  // wrapped past zero
    EXPECT_EQ(clickNothing().verdict, ClickVerdict::Ignored);
    clock.set(0xffffff00u + 2000u);
    EXPECT_EQ(clickNothing().verdict, ClickVerdict::Missed);
}

TEST_F(HitTesterTest, TheFirstClickOfAMatchIsNeverLockedEvenAtClockZero) {
    clock.set(0);
    EXPECT_EQ(clickNothing().verdict, ClickVerdict::Missed);
}

TEST_F(HitTesterTest, EdgesDoNotHit) {
    // Difference 0 spans local x 10..50, y 10..40; the picture 0..700 x 0..250.
    struct Case {
        int x, y;
        ClickVerdict verdict;
    } cases[] = {
        {viewX(10), viewY(25, 0), ClickVerdict::Missed},  // on the area's left edge
        {viewX(50), viewY(25, 0), ClickVerdict::Missed},  // on its right edge
        {viewX(11), viewY(11, 0), ClickVerdict::Found},   // just inside
        {viewX(30), viewY(40, 0), ClickVerdict::Missed},  // on its bottom edge
        {viewX(0), viewY(25, 0), ClickVerdict::Missed},   // on the picture's edge
        {139, viewY(25, 0), ClickVerdict::Ignored},       // outside the play area
        {140, 596, ClickVerdict::Missed},                 // inside the play area, on no picture
    };
    for (const Case& c : cases) {
        tester.reset();
        marks.reset();
        EXPECT_EQ(click(c.x, c.y).verdict, c.verdict) << c.x << "," << c.y;
    }
}

TEST_F(HitTesterTest, AFoundDifferenceNoLongerHits) {
    marks.markFound({}, 0, 1, false, -1, 0);
    EXPECT_EQ(clickDifference(1, 0).verdict, ClickVerdict::Missed);
    // Found on another picture does not matter here.
    clock.advance(2000);
    marks.markFound({}, 4, 2, false, -1, 0);
    EXPECT_EQ(clickDifference(2, 1).verdict, ClickVerdict::Found);
}

TEST_F(HitTesterTest, BannerOrNoPictureIgnoresClicksWithoutLocking) {
    EXPECT_EQ(click(viewX(30), viewY(25, 0), true).verdict, ClickVerdict::Ignored);
    picture.unload();
    EXPECT_EQ(clickDifference(0, 0).verdict, ClickVerdict::Ignored);
    picture = placedRow();
    EXPECT_EQ(clickDifference(0, 0).verdict, ClickVerdict::Found);
}

TEST_F(HitTesterTest, TheCursorsHotSpotIsSixPixelsBelowItsDrawnPoint) {
    // Area 0's bottom edge is local y 40: drawn at 34 the hot spot is on it, at 33 inside.
    EXPECT_EQ(tester.testCursorPress(picture, marks, viewX(30), viewY(34, 0), false).verdict,
              ClickVerdict::Missed);
    clock.advance(2000);
    ClickResult r = tester.testCursorPress(picture, marks, viewX(30), viewY(33, 0), false);
    EXPECT_EQ(r.verdict, ClickVerdict::Found);
    EXPECT_EQ(r.localY, 39);
}

TEST_F(HitTesterTest, ADifferenceWhoseRecordIsMissingCannotBeHit) {
    auto records = testing::rowOfRecords();
    PictureEntry entry = testing::rowEntry();
    entry.area[0] = 9;  // only three records in the file
    picture.areas = PictureHitAreas::choose(entry, std::span(records).first(3));
    EXPECT_FALSE(picture.areas.areas[0].present);
    EXPECT_EQ(clickDifference(0, 0).verdict, ClickVerdict::Missed);
    clock.advance(2000);
    EXPECT_EQ(clickDifference(1, 0).verdict, ClickVerdict::Found);
}

}  // namespace
}  // namespace zembla
