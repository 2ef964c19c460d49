// drawFrame: the order in which flags choose a routine for plain and
// run-coded frames, placement (offsets, mirror axis), clipping and the
// failure cases. Expected pixels come from a straightforward per-pixel
// renderer written from the rules, not from the blitters.
#include <gtest/gtest.h>

#include <algorithm>

#include "PageTestKit.h"
#include "gfx/BlitChoice.h"
#include "gfx/BlitFlags.h"

namespace zembla {
namespace {

using namespace test;

// Colour key passed to makeFrame; reference() skips every source pixel equal to it, so those page
// pixels keep the background.
constexpr uint16_t kKey = rgb(31, 0, 31);
// Colour handed to drawFrame; referencePixel uses it for the tint and silhouette cases.
constexpr uint16_t kColour = rgb(31, 2, 15);
// Default level for both drawn() and Expect, so a case that does not name a level is drawn and
// checked at the same value.
constexpr int kLevel = 10;
constexpr uint16_t A = rgb(30, 1, 2), B = rgb(2, 28, 5), C = rgb(6, 7, 29), D = rgb(17, 17, 3),
                   E = rgb(9, 25, 21), F = rgb(24, 12, 30), G = rgb(1, 1, 1), H = rgb(31, 31, 31);

// 4 x 3; rows have runs of 2 and 1, one of 3, and two of 1.
const std::vector<uint16_t> kPixels = {A, B, kKey, C, kKey, D, E, F, G, kKey, kKey, H};
// Opacity bytes, including an out-of-range one that counts as opaque.
const std::vector<uint8_t> kPlane = {31, 16, 0, 200, 0, 1, 30, 7, 12, 0, 0, 25};

// What the reference renderer should reproduce: the per-pixel operation, which axes the frame is
// mirrored on, and the level. A default Expect means an unmirrored copy at kLevel.
struct Expect {
    PixelOp op = PixelOp::Copy;
    bool flipH = false, flipV = false;
    int level = kLevel;
};

// Gives the new page value from destination d, source s and the pixel's opacity byte. u is the
// plane-scaled level: bytes above 31 are clamped to 31 before the table lookup, so 200 counts as
// fully opaque. Callers pass 31 when no plane is given.
uint16_t referencePixel(const Expect& e, uint16_t d, uint16_t s, int plane) {
    const int u = blendTables().scale[std::min(plane, 31)][e.level];
    // GreyMix ignores the destination and fades the source towards its own grey by the level.
    // GreyPlane and SilhouettePlane blend over the destination by u instead.
    switch (e.op) {
        case PixelOp::Copy:
            return s;
        case PixelOp::Mix:
            return e.level == 0 ? d : mixByFormula(d, s, e.level);
        case PixelOp::Lighten:
            return lightenByTable(d, s, e.level);
        case PixelOp::Darken:
            return darkenByTable(d, s, e.level);
        case PixelOp::Opacity:
            return opacityByFormula(d, s, u);
        case PixelOp::Tint:
            return mixByFormula(kColour, s, e.level);
        case PixelOp::GreyMix:
            return opacityByFormula(s, greyByFormula(s), e.level);
        case PixelOp::GreyPlane:
            return opacityByFormula(d, greyByFormula(s), u);
        case PixelOp::GreyFull:
            return greyByFormula(s);
        case PixelOp::Silhouette:
            return kColour;
        case PixelOp::SilhouettePlane:
            return opacityByFormula(d, kColour, u);
        // Interior soft-edge pixels are copied; reference() averages the edge pixels before this
        // function is reached.
        case PixelOp::SoftEdge:
            return s;  // edges handled by the caller
    }
    // Reached only for a PixelOp outside the listed cases.
    return 0;
}

// The fixture frame drawn at (x, y) the slow way, pixel by pixel, inside [left..right] x [top..bottom].
std::vector<uint16_t> reference(int pageW, int pageH, int x, int y, const Expect& e, bool plane, int left = 0,
                                int top = 0, int right = 1 << 20, int bottom = 1 << 20) {
    // Starts from the same background that drawn() gets from makePage, so unchanged pixels compare
    // equal.
    CPage page;
    makePage(page, pageW, pageH);
    std::vector<uint16_t> out = snapshot(page);
    for (int fy = 0; fy < 3; ++fy) {
        for (int fx = 0; fx < 4; ++fx) {
            const uint16_t s = kPixels[size_t(fy * 4 + fx)];
            // A flip mirrors inside the frame's own 4 x 3 box. For example, with flipH at x = 2,
            // column 0 lands at page column 5 and column 3 lands at column 2.
            const int px = x + (e.flipH ? 3 - fx : fx), py = y + (e.flipV ? 2 - fy : fy);
            // Skips keyed pixels and any pixel outside the page or the inclusive clip rectangle.
            // left and top are raised to 0, and the defaults of 1 << 20 leave only the page edges
            // as limits.
            if (s == kKey || px < std::max(0, left) || py < std::max(0, top) || px >= pageW || py >= pageH ||
                px > right || py > bottom)
                continue;
            uint16_t& d = out[size_t(py * pageW + px)];
            // An edge is judged in frame coordinates, so a flip does not change which pixels
            // count. The checks of fx == 0 and fx == 3 come first, so the neighbour reads never
            // leave the row.
            const bool edge = fx == 0 || fx == 3 || kPixels[size_t(fy * 4 + fx - 1)] == kKey ||
                              kPixels[size_t(fy * 4 + fx + 1)] == kKey;
            // Edge pixels become the channel-wise average of destination and source, rounded down.
            if (e.op == PixelOp::SoftEdge && edge)
                d = rgb((px::red(d) + px::red(s)) / 2, (px::green(d) + px::green(s)) / 2,
                        (px::blue(d) + px::blue(s)) / 2);
            else
                d = referencePixel(e, d, s, plane ? kPlane[size_t(fy * 4 + fx)] : 31);
        }
    }
    return out;
}

// Draws the fixture with the real blitters, either plain or run-coded and with or without kPlane.
// It fails the test if drawFrame reports that nothing was drawn.
std::vector<uint16_t> drawn(int pageW, int pageH, int x, int y, bool runCoded, bool plane, int flags,
                            int level = kLevel) {
    const SpriteFrame frame = makeFrame(4, 3, kKey, kPixels, runCoded, plane ? &kPlane : nullptr);
    CPage page;
    makePage(page, pageW, pageH);
    EXPECT_TRUE(page.drawFrame(x, y, frame, flags, level, kColour));
    return snapshot(page);
}

// half fixes the level at 15, although drawn() passes kLevel: the expected result of kBlitHalf
// does not depend on the level argument.
constexpr Expect copy{}, hflip{PixelOp::Copy, true}, vflip{PixelOp::Copy, false, true};
constexpr Expect half{PixelOp::Mix, false, false, 15}, mixL{PixelOp::Mix}, lighten{PixelOp::Lighten},
    darken{PixelOp::Darken}, opacity{PixelOp::Opacity}, tint{PixelOp::Tint};
constexpr Expect greyMix{PixelOp::GreyMix}, greyPlane{PixelOp::GreyPlane}, greyFull{PixelOp::GreyFull},
    silhouette{PixelOp::Silhouette}, silhouettePlane{PixelOp::SilhouettePlane}, soft{PixelOp::SoftEdge};
// Sets exactly one axis: h true gives a horizontal-only flip and false a vertical-only one. It is
// used where run-coded frames apply a flip together with an effect.
constexpr Expect flipped(Expect e, bool h) {
    e.flipH = h;
    e.flipV = !h;
    return e;
}

// plain and run can differ because the two frame kinds do not choose the same routine for every
// flag set.
struct ChoiceCase {
    int flags;
    bool plane;
    Expect plain, run;
};

// The table encodes precedence. Half beats Translucent, Lighten beats Darken, and Darken beats
// Opacity. Opacity without a plane falls back to a copy. FlipH beats FlipV. A plain frame drops
// tint, grey, silhouette and soft edge when flipped, while a run-coded frame applies the effect
// and the flip.
TEST(BlitFrame, FlagsChooseOneRoutineInTheOrderOfPrecedence) {
    const ChoiceCase cases[] = {
        {0, false, copy, copy},
        {kBlitClip | kBlitPercent | kBlitCentre, false, copy, copy},
        {kBlitHalf, false, half, half},
        {kBlitHalf | kBlitTranslucent, false, half, half},
        {kBlitTranslucent, false, mixL, mixL},
        {kBlitLighten, false, lighten, lighten},
        {kBlitLighten | kBlitDarken, false, lighten, lighten},
        {kBlitDarken, false, darken, darken},
        {kBlitOpacity, false, copy, copy},  // no plane: as if not given
        {kBlitOpacity, true, opacity, opacity},
        {kBlitOpacity | kBlitDarken, true, darken, darken},
        {kBlitOpacity | kBlitTint, true, opacity, opacity},
        {kBlitFlipH, false, hflip, hflip},
        {kBlitFlipV, false, vflip, vflip},
        {kBlitFlipH | kBlitFlipV, false, hflip, hflip},
        {kBlitFlipH | kBlitTranslucent, false, mixL, flipped(mixL, true)},
        {kBlitFlipV | kBlitLighten, false, lighten, flipped(lighten, false)},
        {kBlitFlipH | kBlitOpacity, true, opacity, flipped(opacity, true)},
        {kBlitFlipH | kBlitTint, false, hflip, flipped(tint, true)},
        {kBlitFlipH | kBlitGrey, false, hflip, flipped(greyFull, true)},
        {kBlitFlipH | kBlitGrey, true, hflip, flipped(greyFull, true)},
        {kBlitFlipV | kBlitSilhouette, true, vflip, flipped(silhouette, false)},
        {kBlitFlipH | kBlitSoftEdge, false, hflip, hflip},
        {kBlitTint, false, copy, tint},
        {kBlitTint | kBlitGrey, false, greyMix, tint},
        {kBlitGrey, false, greyMix, greyFull},
        {kBlitGrey, true, greyPlane, greyPlane},
        {kBlitGrey | kBlitSilhouette, false, greyMix, greyFull},
        {kBlitSilhouette, false, silhouette, silhouette},
        {kBlitSilhouette, true, silhouettePlane, silhouettePlane},
        {kBlitSoftEdge, false, copy, soft},
        {kBlitSoftEdge | kBlitHalf, false, half, soft},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "flags 0x" << std::hex << c.flags << (c.plane ? " with plane" : ""));
        // Every case draws at (2, 1) on an 8 x 6 page, fully inside, so only the routine choice is
        // tested here.
        EXPECT_EQ(drawn(8, 6, 2, 1, false, c.plane, c.flags), reference(8, 6, 2, 1, c.plain, c.plane))
            << "plain";
        EXPECT_EQ(drawn(8, 6, 2, 1, true, c.plane, c.flags), reference(8, 6, 2, 1, c.run, c.plane))
            << "run-coded";
    }
}

// The mix weights are (31 - level) / 32 and level / 32. At level 31, white gives 31 x 31 / 32 = 30
// for any destination, since the destination weight is 0.
TEST(BlitFrame, TranslucencyAtLevelZeroDrawsNothingAndAt31DarkensSlightly) {
    for (bool runCoded : {false, true}) {
        CPage page;
        makePage(page, 8, 6);
        const auto before = snapshot(page);
        EXPECT_EQ(drawn(8, 6, 2, 1, runCoded, false, kBlitTranslucent, 0), before);

        const SpriteFrame white = makeFrame(1, 1, kKey, {H}, runCoded);
        page.create(1, 1, 16);
        page.drawFrame(0, 0, white, kBlitTranslucent, 31);
        EXPECT_EQ(page.pixel(0, 0), rgb(30, 30, 30));       // floor(31 x 31 / 32), not 31
        // Because the level is clamped to 31, this repeat over rgb(30, 30, 30) still yields 30.
        page.drawFrame(0, 0, white, kBlitTranslucent, 99);  // clamped to 31
        EXPECT_EQ(page.pixel(0, 0), rgb(30, 30, 30));
    }
}

TEST(BlitFrame, ClippedOnEverySideAndNothingWhenOutside) {
    struct Place {
        int x, y;
    };
    // Each position leaves the 4 x 3 frame partly off one side or corner of the 8 x 6 page. The
    // positions in outside leave it entirely off, some far away.
    const Place cut[] = {{-2, 1}, {6, 1}, {2, -2}, {2, 4}, {-3, -2}, {7, 5}};
    const Place outside[] = {{-4, 1}, {8, 1}, {2, -3}, {2, 6}, {-100000, 3}, {2000000000, 2000000000}};
    CPage page;
    makePage(page, 8, 6);
    const auto untouched = snapshot(page);
    for (bool runCoded : {false, true}) {
        for (const Expect& e : {copy, hflip, vflip, flipped(mixL, true)}) {
            const int flags = (e.flipH ? kBlitFlipH : 0) | (e.flipV ? kBlitFlipV : 0) |
                              (e.op == PixelOp::Mix ? kBlitTranslucent : 0);
            // Plain frames ignore a flip that comes with an effect (see the choice table), so the
            // flipped mix is checked only for run-coded frames.
            if (e.op == PixelOp::Mix && !runCoded) continue;  // plain frames do not flip with an effect
            for (const Place& p : cut) {
                SCOPED_TRACE(testing::Message()
                             << p.x << ',' << p.y << " flags " << flags << " run " << runCoded);
                EXPECT_EQ(drawn(8, 6, p.x, p.y, runCoded, false, flags), reference(8, 6, p.x, p.y, e, false));
            }
            for (const Place& p : outside)
                EXPECT_EQ(drawn(8, 6, p.x, p.y, runCoded, false, flags), untouched);
        }
    }
}

TEST(BlitFrame, ClipRectangleLimitsFramesWhenEnabledOrAskedFor) {
    for (bool runCoded : {false, true}) {
        const SpriteFrame frame = makeFrame(4, 3, kKey, kPixels, runCoded);
        CPage page;
        makePage(page, 8, 6);
        // setClip accepts the corners in any order. Without kBlitClip or enableClip, the rectangle
        // has no effect.
        page.setClip(4, 2, 3, 1);  // corners in any order: columns 3..4, rows 1..2
        page.drawFrame(2, 1, frame, kBlitFlipH);
        EXPECT_EQ(snapshot(page), reference(8, 6, 2, 1, hflip, false)) << "clip not enabled: whole page";

        makePage(page, 8, 6);
        page.setClip(3, 1, 4, 2);
        page.drawFrame(2, 1, frame, kBlitFlipH | kBlitClip);
        EXPECT_EQ(snapshot(page), reference(8, 6, 2, 1, hflip, false, 3, 1, 4, 2)) << "0x4000";

        makePage(page, 8, 6);
        page.setClip(3, 1, 4, 2);
        page.enableClip(true);
        page.drawFrame(2, 1, frame, kBlitFlipV);
        EXPECT_EQ(snapshot(page), reference(8, 6, 2, 1, vflip, false, 3, 1, 4, 2)) << "enabled";
    }
}

TEST(BlitFrame, OffsetsAndMirrorAxisPlaceTheFrame) {
    for (bool runCoded : {false, true}) {
        SpriteFrame frame = makeFrame(4, 3, kKey, kPixels, runCoded);
        frame.offsetX = 1;
        frame.offsetY = 2;
        CPage page;
        makePage(page, 12, 8);
        page.setMirrorAxis(5);
        page.drawFrame(1, 0, frame, kBlitOffset);
        // kBlitOffset adds offsetX and offsetY: (1 + 1, 0 + 2) = (2, 2).
        EXPECT_EQ(snapshot(page), reference(12, 8, 2, 2, copy, false));

        // x becomes 2 x 5 - 4 - 1 = 5 and the frame turns round.
        makePage(page, 12, 8);
        page.setMirrorAxis(5);
        page.drawFrame(1, 0, frame, kBlitMirror);
        EXPECT_EQ(snapshot(page), reference(12, 8, 5, 0, hflip, false));

        // With offsets: minus the x offset, plus the y offset.
        makePage(page, 12, 8);
        page.setMirrorAxis(5);
        page.drawFrame(1, 0, frame, kBlitMirror | kBlitOffset);
        // With offsets, x = 2 x 5 - 4 - 1 - 1 = 4 and y = 0 + 2 = 2.
        EXPECT_EQ(snapshot(page), reference(12, 8, 4, 2, hflip, false));

        // Mirroring a flipped draw turns it back.
        makePage(page, 12, 8);
        page.setMirrorAxis(5);
        page.drawFrame(1, 0, frame, kBlitMirror | kBlitFlipH);
        EXPECT_EQ(snapshot(page), reference(12, 8, 5, 0, copy, false));
    }
}

TEST(BlitFrame, MissingFramesAndEmptyPagesDrawNothing) {
    CPage page;
    makePage(page, 8, 6);
    const auto before = snapshot(page);
    xSprite empty;
    // A null sprite, an empty sprite, an index of -1, and the sized and rotated draws of an empty
    // sprite all return false and leave the page as it was.
    EXPECT_FALSE(page.drawFrame(0, 0, nullptr, 0));
    EXPECT_FALSE(page.drawFrame(0, 0, &empty, 0));
    EXPECT_FALSE(page.drawFrame(0, 0, &empty, -1));
    EXPECT_FALSE(page.drawFrameSized(0, 0, &empty, 0, 5, 5, 0, 31, 0));
    EXPECT_FALSE(page.drawFrameRotated(0, 0, &empty, 0, 5, 5, 30.0f, 0, 31, 0));
    EXPECT_EQ(snapshot(page), before);

    const SpriteFrame frame = makeFrame(4, 3, kKey, kPixels);
    // blank is never created, so every draw call on it returns false.
    CPage blank;
    EXPECT_FALSE(blank.drawFrame(0, 0, frame));
    EXPECT_FALSE(blank.drawFrameSized(0, 0, frame, 8, 6, 0, 31, 0));
    EXPECT_FALSE(blank.drawFrameRotated(0, 0, frame, 4, 3, 10.0f, 0, 31, 0));
}

TEST(BlitFrame, FramesWhoseBlockIsTooShortAreRefused) {
    CPage page;
    makePage(page, 8, 6);
    const auto before = snapshot(page);
    SpriteFrame plain = makeFrame(4, 3, kKey, kPixels);
    // Each corrupted frame claims data past its block: too many rows, a plane past the end, or a
    // block too short for its row table. Each one is refused without touching the page.
    plain.height = 30;  // claims more rows than the block holds
    EXPECT_FALSE(page.drawFrame(0, 0, plain));
    SpriteFrame withPlane = makeFrame(4, 3, kKey, kPixels, false, &kPlane);
    withPlane.planeOffset = withPlane.blockSize;  // plane would lie past the block
    EXPECT_FALSE(page.drawFrame(0, 0, withPlane, kBlitOpacity));
    SpriteFrame coded = makeFrame(4, 3, kKey, kPixels, true);
    coded.block.resize(2);  // not even the row table
    EXPECT_FALSE(page.drawFrame(0, 0, coded));
    EXPECT_FALSE(page.drawFrameSized(0, 0, coded, 8, 6, 0, 31, 0));
    EXPECT_EQ(snapshot(page), before);
}

}  // namespace
}  // namespace zembla
