// The blitters blend with arithmetic instead of the 32 x 32 tables; these
// tests hold that arithmetic, in the scalar rules and through the span loops
// of every blitter path, to the table definitions over all inputs.
#include <gtest/gtest.h>

#include "PageTestKit.h"
#include "gfx/BlitFlags.h"

namespace zembla {
namespace {

using namespace test;

TEST(BlitBlend, ScalarRulesEqualTheTablesForEveryInput) {
    const BlendTables& t = blendTables();
    for (unsigned x = 0; x <= 961; ++x) ASSERT_EQ(px::div31(x), x / 31) << x;
    for (unsigned a = 0; a < 32; ++a) {
        for (unsigned b = 0; b < 32; ++b) {
            ASSERT_EQ(px::scale(a, b), t.scale[a][b]);
            ASSERT_EQ(px::planeLevel(a, b), t.scale[a][b]);
            for (unsigned level = 0; level < 32; ++level) {
                ASSERT_EQ(px::lightenChannel(a, b, level), t.lighten[a][t.scale[b][level]]) << a << ' ' << b;
                ASSERT_EQ(px::darkenChannel(a, b, level), t.darken[a][t.fade[b][level]]) << a << ' ' << b;
                ASSERT_EQ(px::mixChannel(a, b, level), a * (31 - level) / 32 + b * level / 32);
            }
        }
    }
    for (unsigned p = 0; p < 0x8000; ++p) {
        ASSERT_EQ(px::grey(p), greyByFormula(uint16_t(p)));
        const unsigned q = (p * 7919u) & 0x7FFF;
        ASSERT_EQ(px::average(p, q), rgb((px::red(p) + px::red(q)) / 2, (px::green(p) + px::green(q)) / 2,
                                         (px::blue(p) + px::blue(q)) / 2));
    }
}

TEST(BlitBlend, TablesKeepTheirBounds) {
    const BlendTables& t = blendTables();
    // Extremes named by the rules: lighten by white gives white, darken by
    // black gives black, fade at level 31 leaves the channel, at 0 gives white.
    for (int c = 0; c < 32; ++c) {
        EXPECT_EQ(t.lighten[c][31], 31);
        EXPECT_EQ(t.lighten[c][0], c);
        EXPECT_EQ(t.darken[c][0], 0);
        EXPECT_EQ(t.darken[c][31], c);
        EXPECT_EQ(t.fade[c][31], c);
        EXPECT_EQ(t.fade[c][0], 31);
        EXPECT_EQ(t.scale[c][31], c);
    }
}

// 1024 pixel pairs in which every channel meets every (source, destination)
// pair of 5-bit values once: red (a, b), green (b, a), blue (a + b, b).
struct AllPairs {
    std::vector<uint16_t> source, destination;
    AllPairs() {
        for (unsigned i = 0; i < 1024; ++i) {
            const unsigned a = i / 32, b = i % 32;
            source.push_back(rgb(a, b, (a + b) % 32));
            destination.push_back(rgb(b, a, b));
        }
    }
};

// Draws a 1024 x rows frame of the pairs (row r with opacity byte r when a
// plane is given) over the destinations and checks every pixel.
template <class Reference>
void checkFrameRule(int flags, bool runCoded, int rows, bool withPlane, Reference reference) {
    const AllPairs pairs;
    std::vector<uint16_t> pixels;
    std::vector<uint8_t> plane;
    for (int r = 0; r < rows; ++r) {
        pixels.insert(pixels.end(), pairs.source.begin(), pairs.source.end());
        plane.insert(plane.end(), 1024, uint8_t(r));
    }
    // Bit 15 never occurs in a source pixel, so nothing is transparent.
    const SpriteFrame frame = makeFrame(1024, rows, 0x8000, pixels, runCoded, withPlane ? &plane : nullptr);
    CPage page;
    page.create(1024, rows, 16);
    for (int level = 0; level < 32; ++level) {
        for (int r = 0; r < rows; ++r)
            std::copy(pairs.destination.begin(), pairs.destination.end(),
                      page.pixels() + r * page.pitchPixels());
        page.drawFrame(0, 0, frame, flags, level, rgb(3, 17, 29));
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < 1024; ++i)
                ASSERT_EQ(page.pixel(i, r), reference(pairs.destination[i], pairs.source[i], level, r))
                    << "level " << level << " row " << r << " pixel " << i
                    << (runCoded ? " run-coded" : " plain");
    }
}

TEST(BlitBlend, TranslucentSpansEqualTheFormula) {
    for (bool runCoded : {false, true})
        checkFrameRule(kBlitTranslucent, runCoded, 1, false, [](uint16_t d, uint16_t s, int level, int) {
            return level == 0 ? d : mixByFormula(d, s, level);
        });
}

TEST(BlitBlend, LightenAndDarkenSpansEqualTheTables) {
    for (bool runCoded : {false, true}) {
        checkFrameRule(kBlitLighten, runCoded, 1, false,
                       [](uint16_t d, uint16_t s, int level, int) { return lightenByTable(d, s, level); });
        checkFrameRule(kBlitDarken, runCoded, 1, false,
                       [](uint16_t d, uint16_t s, int level, int) { return darkenByTable(d, s, level); });
    }
}

TEST(BlitBlend, OpacitySpansEqualTheTablesForEveryPlaneByte) {
    for (bool runCoded : {false, true})
        checkFrameRule(kBlitOpacity, runCoded, 32, true, [](uint16_t d, uint16_t s, int level, int plane) {
            return opacityByFormula(d, s, blendTables().scale[plane][level]);
        });
}

TEST(BlitBlend, TintSpansEqualTheFormula) {
    const uint16_t colour = rgb(3, 17, 29);
    checkFrameRule(kBlitTint, true, 1, false,
                   [colour](uint16_t, uint16_t s, int level, int) { return mixByFormula(colour, s, level); });
}

TEST(BlitBlend, TranslucentPageCopyEqualsTheFormula) {
    const AllPairs pairs;
    CPage source, page;
    source.create(1024, 1, 16);
    page.create(1024, 1, 16);
    std::copy(pairs.source.begin(), pairs.source.end(), source.pixels());
    for (int level = 0; level <= 31; ++level) {
        std::copy(pairs.destination.begin(), pairs.destination.end(), page.pixels());
        page.blitPage(0, 0, source, level);
        for (int i = 0; i < 1024; ++i) {
            const uint16_t d = pairs.destination[i], s = pairs.source[i];
            const uint16_t want = level == 0 ? d : level == 31 ? s : mixByFormula(d, s, level);
            ASSERT_EQ(page.pixel(i, 0), want) << "level " << level << " pixel " << i;
        }
    }
}

}  // namespace
}  // namespace zembla
