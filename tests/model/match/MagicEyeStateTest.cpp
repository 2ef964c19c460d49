/*
 * Drives the magic eye effect, which moves two pictures toward a shared middle line, shows one
 * side at a time in 400 ms blink periods and moves them back, ending at 3800 ms. start takes the
 * placement, the start time and a gauge bonus flag. Each update rewrites the placement in place
 * and returns a frame naming the phase and which sides to draw.
 */
#include <gtest/gtest.h>

#include "model/match/MagicEyeState.h"

namespace zembla {
namespace {

// Full-size horizontal pictures without jitter: left at y 38, right at y 322,
// meeting at y 180.
PicturePlacement home() {
    return PicturePlacement::compute(false, 742, 274, PlacementJitter{});
}

TEST(MagicEyeState, SlidesTogetherBlinksInTurnAndSlidesBack) {
    // At 100 ms, a quarter of the 400 ms slide, left y 100 has covered 62 of the 142 pixels from
    // 38 to 180, about 7/16, leaving 9/16. Right moves by the mirror amount.
    struct Case {
        uint32_t t;
        MagicEyePhase phase;
        int leftY, rightY;
        bool drawLeft, drawRight;
    } cases[] = {
        {0, MagicEyePhase::SlideIn, 38, 322, true, true},
        {100, MagicEyePhase::SlideIn, 100, 260, true, true},  // 9/16 of the way left
        {399, MagicEyePhase::SlideIn, 180, 180, true, true},
        {400, MagicEyePhase::Blink, 180, 180, false, true},  // odd 400 ms period: right
        {799, MagicEyePhase::Blink, 180, 180, false, true},
        {800, MagicEyePhase::Blink, 180, 180, true, false},  // even: left
        {3399, MagicEyePhase::Blink, 180, 180, true, false},
        {3400, MagicEyePhase::SlideOut, 180, 180, true, true},
        {3700, MagicEyePhase::SlideOut, 100, 260, true, true},
    };
    // Each case builds a fresh state and placement, because update writes the moved positions into
    // p.
    for (const Case& c : cases) {
        MagicEyeState eye;
        PicturePlacement p = home();
        eye.start(p, 1000, false);
        MagicEyeFrame f = eye.update(1000 + c.t, p);
        EXPECT_EQ(f.phase, c.phase) << c.t;
        EXPECT_EQ(p.left.y, c.leftY) << c.t;
        EXPECT_EQ(p.right.y, c.rightY) << c.t;
        // Horizontal pictures are stacked, so x stays at 140 in every phase.
        EXPECT_EQ(p.left.x, 140) << "stacked pictures move only up and down";
        EXPECT_EQ(f.drawLeft, c.drawLeft) << c.t;
        EXPECT_EQ(f.drawRight, c.drawRight) << c.t;
        EXPECT_TRUE(eye.active());
    }
}

TEST(MagicEyeState, EndsAt3800MsWithThePicturesBackInPlace) {
    MagicEyeState eye;
    PicturePlacement p = home();
    eye.start(p, 0, false);
    eye.update(3799, p);
    // Just before 3800 the pictures are still away from home; the 3800 ms frame ends the effect
    // and restores them.
    EXPECT_NE(p, home());
    MagicEyeFrame f = eye.update(3800, p);
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.phase, MagicEyePhase::Off);
    EXPECT_FALSE(eye.active());
    EXPECT_EQ(p, home());
}

TEST(MagicEyeState, VerticalPicturesMeetSideways) {
    MagicEyeState eye;
    PicturePlacement p = PicturePlacement::compute(true, 366, 558, PlacementJitter{});
    eye.start(p, 0, false);
    eye.update(1000, p);
    // Vertical pictures sit side by side at x 140 and 516, so they meet at x 328 while y stays at
    // 38.
    EXPECT_EQ(p.left.x, (140 + 516) / 2);
    EXPECT_EQ(p.right.x, p.left.x);
    EXPECT_EQ(p.left.y, 38);
}

int framesOfPhase(bool bonus, MagicEyePhase phase) {
    MagicEyeState eye;
    PicturePlacement p = home();
    eye.start(p, 0, bonus);
    int frames = 0;
    // Steps the clock by 25 ms while the effect is active and counts the frames that report the
    // given phase.
    for (uint32_t now = 0; eye.active(); now += 25) frames += eye.update(now, p).phase == phase;
    return frames;
}

TEST(MagicEyeState, TheGaugeBonusSkipsTheFirstSlideAndShortensTheReturn) {
    // Without the bonus each 400 ms slide takes 16 frames of 25 ms. With it, blink still spans
    // 3000 / 25 = 120 frames.
    EXPECT_EQ(framesOfPhase(false, MagicEyePhase::SlideIn), 16);
    EXPECT_EQ(framesOfPhase(true, MagicEyePhase::SlideIn), 0);
    EXPECT_EQ(framesOfPhase(false, MagicEyePhase::SlideOut), 16);
    // Each frame of 25 ms moves 80 ms along.
    EXPECT_EQ(framesOfPhase(true, MagicEyePhase::SlideOut), 5);
    EXPECT_EQ(framesOfPhase(true, MagicEyePhase::Blink), 120);
}

}  // namespace
}  // namespace zembla
