// Animations and scenes drawn on pages: key states, tweens, caller overrides,
// skipped keys and scene placement timing, observed through the pixels.
#include <gtest/gtest.h>

#include "PageTestKit.h"
#include "gfx/BlitFlags.h"
#include "gfx/KeyState.h"
#include "gfx/xSprite.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

using test::rgb;

// The frames are drawn solid in these colours, so pixel checks can tell which frame landed where.
constexpr uint16_t kRed = rgb(31, 0, 0), kGreen = rgb(0, 31, 0), kBlue = rgb(0, 0, 31);
constexpr uint16_t kKey = 0x7C1F;

// Three solid 4 x 4 frames (red, green, blue), then a 40 x 20 frame anchored at (20, 10).
SpriteWriter baseWriter() {
    // Frames 0 to 2 are 4 x 4 in the three colours, and frame 3 is the large anchored one, so the
    // writer holds four frames before a test adds more.
    SpriteWriter w;
    for (uint16_t c : {kRed, kGreen, kBlue})
        w.addFrame(4, 4, std::vector<uint16_t>(16, c), {.colourKey = kKey});
    w.addFrame(40, 20, std::vector<uint16_t>(800, kRed), {.colourKey = kKey, .anchorX = 20, .anchorY = 10});
    return w;
}

void load(xSprite& sprite, const SpriteWriter& writer) {
    // The writer is serialised to bytes and loaded back through loadMemory, so every test goes
    // through the sprite file path.
    const std::vector<uint8_t> bytes = writer.write();
    ASSERT_TRUE(sprite.loadMemory(bytes.data(), bytes.size()));
}

// Builds on makeKey and then sets the effect and tween fields as bytes. Both default to 0.
spr::AniKey key(int frame, int x, int y, int effect = 0, int tween = 0) {
    spr::AniKey k = makeKey(frame, x, y);
    k.effect = uint8_t(effect);
    k.tween = uint8_t(tween);
    return k;
}

// Checks a whole 4 x 4 block, which matches the size of the solid frames.
bool solidAt(const CPage& page, int x, int y, uint16_t colour) {
    for (int dy = 0; dy < 4; ++dy)
        for (int dx = 0; dx < 4; ++dx)
            if (page.pixel(x + dx, y + dy) != colour) return false;
    return true;
}

// Unscaled, the 40 x 20 frame's corner is at (100, 50), putting its anchor at (120, 60). At 50 %
// it is 20 x 10, and keeping the anchor there puts its corner at 120 - 10 = 110 and 60 - 5 = 55.
TEST(KeyState, ScaleKeepsTheAnchorInPlace) {
    SpriteWriter w = baseWriter();
    spr::AniKey k = key(3, 0, 0);
    k.scaleX = k.scaleY = 50;
    w.addAnimation("scaled", {{100, {k}}});
    xSprite sprite;
    load(sprite, w);
    KeyState s;
    ASSERT_TRUE(computeKeyState(sprite, *sprite.animation(0), 0, 0, 100, 50, 0, PageTransform{}, s));
    EXPECT_FLOAT_EQ(s.width, 20);
    EXPECT_FLOAT_EQ(s.height, 10);
    EXPECT_FLOAT_EQ(s.x, 110);
    EXPECT_FLOAT_EQ(s.y, 55);
}

TEST(KeyState, LastStepTweensTowardsStepZeroOnlyWhereItHasTheKey) {
    SpriteWriter w = baseWriter();
    // Both keys of step 1 carry tween 1, but step 0 has only one key. Only key 0 has a partner to
    // tween towards.
    w.addAnimation("wrap", {{100, {key(0, 0, 0)}}, {100, {key(0, 100, 40, 0, 1), key(1, 100, 40, 0, 1)}}});
    xSprite sprite;
    load(sprite, w);
    KeyState s;
    ASSERT_TRUE(computeKeyState(sprite, *sprite.animation(0), 1, 0, 0, 0, 0.5f, PageTransform{}, s));
    // At 0.5 the key moves from (100, 40) halfway to (0, 0).
    EXPECT_FLOAT_EQ(s.x, 50);  // halfway back to step 0's key
    EXPECT_FLOAT_EQ(s.y, 20);
    ASSERT_TRUE(computeKeyState(sprite, *sprite.animation(0), 1, 1, 0, 0, 0.5f, PageTransform{}, s));
    EXPECT_FLOAT_EQ(s.x, 100);  // step 0 has no second key: no tween
}

TEST(PageAnimation, AKeyOutsideTheFramesIsSkippedAndTheOthersDraw) {
    SpriteWriter w = baseWriter();
    // The base writer has four frames (0 to 3), so frame 4 is one past the end. The keys sit at x
    // = 0, 8 and 16.
    w.addAnimation("gap", {{100, {key(0, 0, 0), key(4, 8, 0), key(1, 16, 0)}}});  // frame 4 == frame count
    xSprite sprite;
    load(sprite, w);
    CPage page;
    test::makePage(page, 32, 8);
    EXPECT_TRUE(page.drawAnimation(0, 0, &sprite, 0, 0, false, 0, 31, 0));
    EXPECT_TRUE(solidAt(page, 0, 0, kRed));
    EXPECT_EQ(page.pixel(8, 0), test::backgroundAt(8, 0));
    EXPECT_TRUE(solidAt(page, 16, 0, kGreen));
    EXPECT_FALSE(page.drawAnimation(0, 0, &sprite, 1, 0, false, 0, 31, 0));  // no such animation
    EXPECT_FALSE(page.drawAnimationStep(0, 0, &sprite, 0, 1, 0, 0, 31, 0));  // no such step
}

TEST(PageAnimation, CallerEffectReplacesTheKeysAndCallerFlipKeepsThem) {
    SpriteWriter w = baseWriter();
    std::vector<uint16_t> twoTone(16, kRed);
    for (int y = 0; y < 4; ++y) twoTone[size_t(y) * 4] = kBlue;  // left column blue
    const int frame = w.addFrame(
        4, 4, twoTone, {.colourKey = kKey, .runCoded = true});  // run-coded frames flip with effects
    // Both keys use the two-tone frame, at x = 0 and x = 8, with different effects.
    w.addAnimation("fx", {{100, {key(frame, 0, 0, 3), key(frame, 8, 0, 1)}}});  // lighten, half translucent
    xSprite sprite;
    load(sprite, w);

    CPage page;
    test::makePage(page, 16, 4);
    // A caller effect with level 10 replaces both keys' effects. Columns 0, 1, 8 and 9 therefore
    // all mix at level 10, and x % 8 picks twoTone columns 0 (blue) and 1 (red).
    page.drawAnimation(0, 0, &sprite, 0, 0, false, kBlitTranslucent, 10, 0);
    for (int x : {0, 1, 8, 9})
        EXPECT_EQ(page.pixel(x, 1), test::mixByFormula(test::backgroundAt(x, 1), twoTone[size_t(x % 8)], 10))
            << x;

    test::makePage(page, 16, 4);
    // A caller flip alone keeps each key's own effect. The lightened first key now shows its blue
    // column at x = 3.
    page.drawAnimation(0, 0, &sprite, 0, 0, false, kBlitFlipH, 31, 0);
    // The second key keeps its half translucency and is mirrored: blue on the right.
    EXPECT_EQ(page.pixel(11, 2), test::mixByFormula(test::backgroundAt(11, 2), kBlue, 15));
    EXPECT_EQ(page.pixel(8, 2), test::mixByFormula(test::backgroundAt(8, 2), kRed, 15));
    EXPECT_EQ(page.pixel(3, 2), test::lightenByTable(test::backgroundAt(3, 2), kBlue, 31));
}

TEST(PageScene, PlacementWithRepeatsShowsFromItsStartToItsEndInclusive) {
    SpriteWriter w = baseWriter();
    w.addAnimation("two", {{250, {key(0, 0, 0)}}, {250, {key(1, 0, 0)}}});  // 500 ms
    // The scene length checked below, 1100, is the 100 ms start plus two plays of the 500 ms
    // animation.
    w.addScene("s", {SceneItemSpec::placementOf(100, 0, 4, 2, 2)});
    xSprite sprite;
    load(sprite, w);
    ASSERT_EQ(sceneLength(sprite, 0), 1100u);

    struct Case {
        uint32_t t;
        int colour;  // 0 nothing, else the frame colour
    } cases[] = {{99, 0},       {100, kRed}, {349, kRed},    {351, kGreen},
                 {600, kGreen}, {601, kRed}, {1100, kGreen}, {1101, 0}};
    for (const auto& c : cases) {
        CPage page;
        test::makePage(page, 16, 8);
        EXPECT_TRUE(page.drawScene(0, 0, &sprite, 0, c.t, false, 0, 31, 0));
        if (c.colour)
            EXPECT_TRUE(solidAt(page, 4, 2, uint16_t(c.colour))) << c.t;
        else
            EXPECT_EQ(test::snapshot(page), [] {
                CPage blank;
                test::makePage(blank, 16, 8);
                return test::snapshot(blank);
            }()) << c.t;
    }
    CPage page;
    test::makePage(page, 8, 8);
    // Scene 1 does not exist, so drawScene fails.
    EXPECT_FALSE(page.drawScene(0, 0, &sprite, 1, 0, false, 0, 31, 0));
}

TEST(PageScene, ClipTrackLimitsItsPlacementOnlyAndIsRestored) {
    SpriteWriter w = baseWriter();
    w.addAnimation("one", {{1000, {key(0, 0, 0)}}});
    auto clipped = SceneItemSpec::placementOf(0, 0, 0, 0, 1);
    clipped.placement.clip = 1;
    w.addScene("s", {clipped, SceneItemSpec::placementOf(0, 0, 8, 0, 1),
                     SceneItemSpec::clipOf(0, 1000, 0, 0, 1, 3)});  // only a 2 x 4 corner of the first
    xSprite sprite;
    load(sprite, w);
    CPage page;
    test::makePage(page, 16, 8);
    ASSERT_TRUE(page.drawScene(0, 0, &sprite, 0, 500, false, 0, 31, 0));
    EXPECT_EQ(page.pixel(1, 3), kRed);
    EXPECT_EQ(page.pixel(2, 0), test::backgroundAt(2, 0));  // outside the track
    EXPECT_TRUE(solidAt(page, 8, 0, kRed));                 // the second placement is not clipped
    // The scene's clip must not stay on the page after the draw.
    EXPECT_FALSE(page.clipEnabled());
}

}  // namespace
}  // namespace zembla
