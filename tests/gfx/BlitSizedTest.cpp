// drawFrameSized: source-driven accumulator scaling, proportional clipping,
// percentages, centre and offsets, and its own order of choice.
#include <gtest/gtest.h>

#include "PageTestKit.h"
#include "gfx/BlitFlags.h"

namespace zembla {
namespace {

using namespace test;

constexpr uint16_t kKey = rgb(31, 0, 31);
constexpr uint16_t A = rgb(1, 2, 3), B = rgb(4, 5, 6), C = rgb(7, 8, 9), D = rgb(10, 11, 12),
                   E = rgb(13, 14, 15), F = rgb(16, 17, 18), G = rgb(19, 20, 21), H = rgb(22, 23, 24);
constexpr uint16_t _ = 0xFFFF;  // "background here" in the expected pictures

const std::vector<uint16_t> kPixels = {A, B, C, D, E, F, G, H};

// The page (10 x 6) after the draw, with background pixels shown as _.
std::vector<uint16_t> picture(const CPage& page) {
    std::vector<uint16_t> out = snapshot(page);
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (out[size_t(y * page.width() + x)] == backgroundAt(x, y))
                out[size_t(y * page.width() + x)] = _;
    return out;
}

std::vector<uint16_t> sized(int x, int y, int w, int h, int flags, bool runCoded = false,
                            const std::vector<uint16_t>& pixels = kPixels) {
    SpriteFrame frame = makeFrame(4, 2, kKey, pixels, runCoded);
    frame.offsetX = 2;
    frame.offsetY = 2;
    CPage page;
    makePage(page, 10, 6);
    page.setMirrorAxis(5);
    EXPECT_TRUE(page.drawFrameSized(x, y, frame, w, h, flags, 31, 0));
    return picture(page);
}

// The expected pictures keep their page layout.
// clang-format off
TEST(BlitSized, AccumulatorsPickSourceRowsAndColumns) {
    for (bool runCoded : {false, true}) {
        // 50 %: columns 1 and 3 of row 1.
        EXPECT_EQ(sized(1, 1, 2, 1, 0, runCoded), (std::vector<uint16_t>{
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, F, H, _, _, _, _, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                  }));
        // 150 %: columns 0 1 1 2 3 3, rows 0 1 1.
        EXPECT_EQ(sized(1, 1, 6, 3, 0, runCoded), (std::vector<uint16_t>{
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, A, B, B, C, D, D, _, _, _,
                                                      _, E, F, F, G, H, H, _, _, _,
                                                      _, E, F, F, G, H, H, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                      _, _, _, _, _, _, _, _, _, _,
                                                  }));
    }
}
// clang-format on

TEST(BlitSized, PercentagesCentreAndScaledOffsetsPlaceTheDraw) {
    // 150 % of 4 x 2 is 6 x 3; centred on (5, 3) its corner is (2, 2).
    const auto centred = sized(5, 3, 150, 150, kBlitPercent | kBlitCentre);
    const auto plain = sized(2, 2, 6, 3, 0);
    EXPECT_EQ(centred, plain);
    // Offsets (2, 2) scaled by 150 % become (3, 3).
    EXPECT_EQ(sized(-1, -1, 150, 150, kBlitPercent | kBlitOffset), plain);
    // Mirrored about x = 5: 2 x 5 - 6 - 1 = 3, and turned round.
    EXPECT_EQ(sized(1, 1, 6, 3, kBlitMirror), sized(3, 1, 6, 3, kBlitFlipH));
}

// The expected pictures keep their page layout.
// clang-format off
TEST(BlitSized, ClippingDropsTheProportionalSourceColumnsAndRows) {
    for (bool runCoded : {false, true}) {
        // One page column cut on the left drops 1 x 4 / 6 = 0 source columns,
        // so the visible part starts again from column 0: A B B C D, not B B C D D.
        EXPECT_EQ(sized(-1, 0, 6, 3, 0, runCoded), (std::vector<uint16_t>{
                                                       A, B, B, C, D, _, _, _, _, _,
                                                       E, F, F, G, H, _, _, _, _, _,
                                                       E, F, F, G, H, _, _, _, _, _,
                                                       _, _, _, _, _, _, _, _, _, _,
                                                       _, _, _, _, _, _, _, _, _, _,
                                                       _, _, _, _, _, _, _, _, _, _,
                                                   }));
        // A flipped draw is the unflipped one read backwards, so its cut at the
        // right drops 2 x 4 / 6 = 1 source column from the mirrored side: D C C B.
        EXPECT_EQ(sized(6, 4, 6, 3, kBlitFlipH, runCoded), (std::vector<uint16_t>{
                                                               _, _, _, _, _, _, _, _, _, _,
                                                               _, _, _, _, _, _, _, _, _, _,
                                                               _, _, _, _, _, _, _, _, _, _,
                                                               _, _, _, _, _, _, _, _, _, _,
                                                               _, _, _, _, _, _, D, C, C, B,
                                                               _, _, _, _, _, _, H, G, G, F,
                                                           }));
        // Two rows cut at the top drop 2 x 2 / 3 = 1 source row: row 1 comes first.
        EXPECT_EQ(sized(2, -2, 6, 3, 0, runCoded)[2], E);
    }
}
// clang-format on

// The expected pictures keep their page layout.
// clang-format off
TEST(BlitSized, TransparentPixelsAdvanceWithoutWriting) {
    const std::vector<uint16_t> holes = {A, kKey, C, D, kKey, F, G, kKey};
    for (bool runCoded : {false, true})
        EXPECT_EQ(sized(1, 1, 6, 3, kBlitFlipV, runCoded, holes), (std::vector<uint16_t>{
                                                                       _, _, _, _, _, _, _, _, _, _,
                                                                       _, _, F, F, G, _, _, _, _, _,
                                                                       _, _, F, F, G, _, _, _, _, _,
                                                                       _, A, _, _, C, D, D, _, _, _,
                                                                       _, _, _, _, _, _, _, _, _, _,
                                                                       _, _, _, _, _, _, _, _, _, _,
                                                                   }));
}
// clang-format on

TEST(BlitSized, EffectsFollowTheSizedOrderAndTheNaturalSizeUsesTheNormalBlit) {
    const uint16_t colour = rgb(0, 31, 0);
    const SpriteFrame coded = makeFrame(4, 2, kKey, kPixels, true);
    struct Case {
        int flags;
        uint16_t (*expect)(uint16_t d, uint16_t s);
    } cases[] = {
        {kBlitFlipH | kBlitTranslucent, [](uint16_t d, uint16_t s) { return mixByFormula(d, s, 9); }},
        {kBlitHalf | kBlitSilhouette, [](uint16_t d, uint16_t s) { return mixByFormula(d, s, 15); }},
        {kBlitSilhouette | kBlitGrey, [](uint16_t, uint16_t) { return rgb(0, 31, 0); }},
        {kBlitGrey, [](uint16_t, uint16_t s) { return opacityByFormula(s, greyByFormula(s), 9); }},
        {kBlitTint | kBlitSoftEdge, [](uint16_t, uint16_t s) { return s; }},  // no sized form: a copy
    };
    for (const Case& c : cases) {
        CPage page;
        makePage(page, 10, 6);
        page.drawFrameSized(0, 0, coded, 8, 4, c.flags, 9, colour);
        const bool flip = c.flags & kBlitFlipH;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                const uint16_t s = kPixels[size_t((y / 2) * 4 + (flip ? 7 - x : x) / 2)];
                EXPECT_EQ(page.pixel(x, y), c.expect(backgroundAt(x, y), s))
                    << c.flags << " at " << x << ',' << y;
            }
    }
    // At the natural size the normal blit draws, with its run-coded tint.
    CPage page;
    makePage(page, 10, 6);
    page.drawFrameSized(0, 0, coded, 100, 100, kBlitPercent | kBlitTint, 9, colour);
    EXPECT_EQ(page.pixel(1, 1), mixByFormula(colour, F, 9));
}

TEST(BlitSized, HugeAndEmptySizesAreHandled) {
    const SpriteFrame frame = makeFrame(4, 2, kKey, kPixels);
    CPage page;
    makePage(page, 10, 6);
    const auto before = snapshot(page);
    EXPECT_TRUE(page.drawFrameSized(0, 0, frame, 0, 5, 0, 31, 0));
    EXPECT_TRUE(page.drawFrameSized(0, 0, frame, -5, 5, 0, 31, 0));
    EXPECT_TRUE(page.drawFrameSized(0, 0, frame, 2000000000, 2000000000, 0, 31, 0));
    EXPECT_EQ(snapshot(page), before);
    EXPECT_TRUE(page.drawFrameSized(-1000000, -1000000, frame, 2000000, 2000000, 0, 31, 0));
    // The cut drops 10^6 x 4 / (2 x 10^6) = 2 source columns and 1 source row;
    // the 2 x 10^6 pixel wide draw then repeats source column 2 across the page.
    EXPECT_EQ(page.pixel(9, 5), G);
    EXPECT_EQ(page.pixel(0, 0), G);
}

}  // namespace
}  // namespace zembla
