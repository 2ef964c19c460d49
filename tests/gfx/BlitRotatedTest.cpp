// drawFrameRotated: corners turned about the top-left corner (each coordinate
// + 0.5 cut towards zero), the quad filled as two triangles sampling the
// nearest frame pixel, and the five effects it knows.
#include <gtest/gtest.h>

#include <limits>

#include "PageTestKit.h"
#include "gfx/BlitFlags.h"

namespace zembla {
namespace {

using namespace test;

constexpr uint16_t kKey = rgb(31, 0, 31);

// 5 x 3, every pixel different.
std::vector<uint16_t> distinctPixels(int w, int h) {
    // The channels are i, 31 - i and 2i mod 32, so the red channel alone keeps the pixels apart
    // for up to 32 of them.
    std::vector<uint16_t> px;
    for (int i = 0; i < w * h; ++i) px.push_back(rgb(unsigned(i), unsigned(31 - i), unsigned(i * 2 % 32)));
    return px;
}

// Page pixels that differ from the background, as (x, y, value).
struct Changed {
    int x, y;
    uint16_t value;
    // The defaulted equality lets whole change lists be compared with EXPECT_EQ.
    bool operator==(const Changed&) const = default;
};
// Scans rows top to bottom and each row left to right; expected lists must be built in the same
// order.
std::vector<Changed> changes(const CPage& page) {
    std::vector<Changed> out;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != backgroundAt(x, y)) out.push_back({x, y, page.pixel(x, y)});
    return out;
}

TEST(BlitRotated, NoTurnDrawsLikeTheColourKeyedCopy) {
    auto pixels = distinctPixels(5, 3);
    // Pixel 6 is keyed, so both draws must leave that page pixel as background.
    pixels[6] = kKey;
    for (bool runCoded : {false, true}) {
        const SpriteFrame frame = makeFrame(5, 3, kKey, pixels, runCoded);
        CPage turned, plain;
        makePage(turned, 12, 8);
        makePage(plain, 12, 8);
        turned.drawFrameRotated(3, 2, frame, 5, 3, 0.0f, 0, 31, 0);
        plain.drawFrame(3, 2, frame);
        EXPECT_EQ(snapshot(turned), snapshot(plain));
        // With 0x0800 the centre (2.5, 1.5) lands on (x, y): corner (3 - 3, 4 - 2).
        makePage(turned, 12, 8);
        turned.drawFrameRotated(6, 4, frame, 5, 3, 0.0f, kBlitCentre, 31, 0);
        EXPECT_EQ(snapshot(turned), snapshot(plain));
    }
}

TEST(BlitRotated, QuarterAndHalfTurnsGiveTheExpectedPixels) {
    const auto p = distinctPixels(5, 3);
    const auto at = [&](int col, int row) { return p[size_t(row * 5 + col)]; };
    for (bool runCoded : {false, true}) {
        const SpriteFrame frame = makeFrame(5, 3, kKey, p, runCoded);
        CPage page;
        // 90 degrees: (5, 0) goes to (0, -5 + 0.5 -> -4), (0, 3) to (3, 0); the
        // frame's columns run upwards, its rows to the right, 3 x 4 pixels.
        makePage(page, 12, 8);
        page.drawFrameRotated(4, 6, frame, 5, 3, 90.0f, 0, 31, 0);
        std::vector<Changed> want;
        for (int y = 2; y <= 5; ++y)
            for (int x = 4; x <= 6; ++x) {
                // The 5 frame columns are stretched over 4 page rows, which gives the factor 5 /
                // 4, while frame rows map one to one onto page columns. At (4, 2): u = 3.5 x 1.25
                // = 4.375, so column 4; v = 0.5, so row 0.
                const double u = (6 - (y + 0.5)) * 5 / 4, v = (x + 0.5 - 4) * 3 / 3;
                want.push_back({x, y, at(int(u), int(v))});
            }
        EXPECT_EQ(changes(page), want) << "90 degrees";

        // 180 degrees: the corners go to (-4, 0), (-4, -2), (0, -2): 4 x 2 pixels
        // left of and above (x, y), sampling columns 4 3 1 0 and rows 2 0.
        makePage(page, 12, 8);
        page.drawFrameRotated(6, 4, frame, 5, 3, 180.0f, 0, 31, 0);
        // Listed in the row-major order that changes() produces.
        want = {{2, 2, at(4, 2)}, {3, 2, at(3, 2)}, {4, 2, at(1, 2)}, {5, 2, at(0, 2)},
                {2, 3, at(4, 0)}, {3, 3, at(3, 0)}, {4, 3, at(1, 0)}, {5, 3, at(0, 0)}};
        EXPECT_EQ(changes(page), want) << "180 degrees";
    }
}

TEST(BlitRotated, TranslucentTurnsBlendEachPixelOnce) {
    const uint16_t white = rgb(31, 31, 31);
    // The white frame is scaled to 18 x 14 at several angles. A pixel that both triangles filled
    // would be blended twice and miss the single-mix value. The size check makes sure the quad was
    // actually drawn.
    const SpriteFrame frame = makeFrame(9, 7, kKey, std::vector<uint16_t>(63, white));
    for (float angle : {0.0f, 30.0f, 45.0f, 135.0f, -60.0f}) {
        CPage page;
        makePage(page, 40, 40);
        page.drawFrameRotated(20, 20, frame, 18, 14, angle, kBlitCentre | kBlitTranslucent, 12, 0);
        const auto changed = changes(page);
        EXPECT_GT(changed.size(), 200u) << angle;
        for (const Changed& c : changed)
            ASSERT_EQ(c.value, mixByFormula(backgroundAt(c.x, c.y), white, 12))
                << angle << " at " << c.x << ',' << c.y;
    }
}

TEST(BlitRotated, OnlyFiveEffectsAreKnownTheRestCopy) {
    const auto p = distinctPixels(5, 3);
    // Every opacity byte is 16, so the opacity case expects 16 x 20 / 31 = 10 in integer division.
    const std::vector<uint8_t> plane(15, 16);
    const SpriteFrame frame = makeFrame(5, 3, kKey, p, false, &plane);
    struct Case {
        int flags;
        // Half with Translucent mixes at 15 rather than 20. Darken beats Opacity. Grey,
        // silhouette, tint and flipH are all ignored, which leaves a plain copy.
        uint16_t (*expect)(uint16_t d, uint16_t s);
    } cases[] = {
        {kBlitHalf | kBlitTranslucent, [](uint16_t d, uint16_t s) { return mixByFormula(d, s, 15); }},
        {kBlitTranslucent | kBlitGrey, [](uint16_t d, uint16_t s) { return mixByFormula(d, s, 20); }},
        {kBlitLighten, [](uint16_t d, uint16_t s) { return lightenByTable(d, s, 20); }},
        {kBlitDarken | kBlitOpacity, [](uint16_t d, uint16_t s) { return darkenByTable(d, s, 20); }},
        {kBlitOpacity, [](uint16_t d, uint16_t s) { return opacityByFormula(d, s, 16 * 20 / 31); }},
        {kBlitGrey | kBlitSilhouette | kBlitTint | kBlitFlipH, [](uint16_t, uint16_t s) { return s; }},
    };
    for (const Case& c : cases) {
        CPage page;
        makePage(page, 12, 8);
        // At angle 0 with the size equal to the frame, page pixel (x, y) samples frame pixel (x -
        // 2, y - 2).
        page.drawFrameRotated(2, 2, frame, 5, 3, 0.0f, c.flags, 20, rgb(0, 31, 0));
        for (int y = 2; y < 5; ++y)
            for (int x = 2; x < 7; ++x)
                EXPECT_EQ(page.pixel(x, y), c.expect(backgroundAt(x, y), p[size_t((y - 2) * 5 + x - 2)]))
                    << std::hex << c.flags << " at " << x << ',' << y;
    }
}

TEST(BlitRotated, ClippedAndOutsideDrawsStayInsideTheClip) {
    const auto p = distinctPixels(5, 3);
    for (bool runCoded : {false, true}) {
        const SpriteFrame frame = makeFrame(5, 3, kKey, p, runCoded);
        CPage page;
        makePage(page, 12, 8);
        const auto before = snapshot(page);
        // These draws go far off the left, off the bottom, and at a NaN angle; each must leave the
        // page unchanged.
        page.drawFrameRotated(-40, 3, frame, 10, 6, 30.0f, 0, 31, 0);
        page.drawFrameRotated(3, 100, frame, 10, 6, 200.0f, 0, 31, 0);
        page.drawFrameRotated(3, 3, frame, 10, 6, std::numeric_limits<float>::quiet_NaN(), 0, 31, 0);
        EXPECT_EQ(snapshot(page), before);

        page.setClip(2, 2, 6, 5);
        page.enableClip(true);
        page.drawFrameRotated(4, 4, frame, 20, 12, 33.0f, kBlitCentre, 31, 0);
        const auto changed = changes(page);
        // The clip covers columns 2..6 and rows 2..5, 5 x 4 = 20 pixels, and the large centred
        // quad covers all of them.
        EXPECT_EQ(changed.size(), 20u) << "the quad covers the whole clip rectangle";
        for (const Changed& c : changed) EXPECT_TRUE(c.x >= 2 && c.x <= 6 && c.y >= 2 && c.y <= 5);
    }
}

TEST(BlitRotated, RunCodedFramesTurnLikePlainOnes) {
    auto pixels = distinctPixels(7, 5);
    // Keyed pixels split rows into several runs, so the run-coded sampling path is compared with
    // the plain one.
    pixels[3] = pixels[10] = pixels[11] = kKey;
    CPage a, b;
    makePage(a, 30, 30);
    makePage(b, 30, 30);
    a.drawFrameRotated(15, 15, makeFrame(7, 5, kKey, pixels, false), 14, 9, 30.0f, kBlitCentre, 31, 0);
    b.drawFrameRotated(15, 15, makeFrame(7, 5, kKey, pixels, true), 14, 9, 30.0f, kBlitCentre, 31, 0);
    EXPECT_EQ(snapshot(a), snapshot(b));
    EXPECT_GT(changes(a).size(), 100u);
}

}  // namespace
}  // namespace zembla
