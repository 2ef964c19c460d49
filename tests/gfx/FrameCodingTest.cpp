// Run-coding, expanding and validating a frame's pixel block.
#include "gfx/FrameCoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace zembla {
namespace {

// K is the colour key passed to every makePlainFrame call here, so pixels equal to K are the
// transparent ones.
constexpr uint16_t K = 0x7C1F;

TEST(FrameCoding, FullyTransparentRowIsOneRunOfTheWidth) {
    const std::vector<uint16_t> pixels = {K, K, K, K, K,  // transparent
                                          1, K, K, 2, 3,  // opaque, gap, opaque
                                          K, 4, 5, 6, K};
    SpriteFrame f = makePlainFrame(5, 3, K, pixels);
    runCodeFrame(f);
    ASSERT_TRUE(f.runCoded);
    ASSERT_TRUE(validateRunCoded(f));
    // A coded row is a run count followed, per run, by a skip count, an opaque count and that many
    // opaque pixels. Row 0 is one run that skips all 5 pixels and has 0 opaque. Row 1 skips 0 and
    // copies pixel 1, then skips 2 and copies pixels 2 and 3.
    EXPECT_EQ(std::vector<uint16_t>(f.row(0), f.row(0) + 3), (std::vector<uint16_t>{1, 5, 0}));
    EXPECT_EQ(std::vector<uint16_t>(f.row(1), f.row(1) + 8), (std::vector<uint16_t>{2, 0, 1, 1, 2, 2, 2, 3}));
    // A row ending in transparent pixels ends with a run whose count is 0.
    EXPECT_EQ(std::vector<uint16_t>(f.row(2), f.row(2) + 8), (std::vector<uint16_t>{2, 1, 3, 4, 5, 6, 1, 0}));
    std::vector<uint16_t> back;
    expandFrame(f, back);
    EXPECT_EQ(back, pixels);
}

TEST(FrameCoding, OpacityPlaneFollowsTheCodedRows) {
    const std::vector<uint16_t> pixels = {K, 9, 8, K, 7, K};
    const std::vector<uint8_t> plane = {0, 31, 16, 0, 5, 0};
    SpriteFrame f = makePlainFrame(3, 2, K, pixels, &plane);
    runCodeFrame(f);
    ASSERT_TRUE(f.hasPlane());
    // The opacity plane sits after the coded rows and ends exactly at the block's size.
    EXPECT_EQ(f.planeOffset + plane.size(), f.blockSize);
    EXPECT_EQ(std::vector<uint8_t>(f.plane(), f.plane() + plane.size()), plane);
    EXPECT_TRUE(validateRunCoded(f));
    std::vector<uint16_t> back;
    expandFrame(f, back);
    EXPECT_EQ(back, pixels);
}

// Damage to a coded block, each kind caught.
TEST(FrameCoding, ValidationCatchesBlocksThatWouldReadOutside) {
    // Row 1 codes as one run that skips 2 and copies 4 and 5. The damage below works on that run.
    const std::vector<uint16_t> pixels = {1, 2, K, 3, K, K, 4, 5};
    const std::vector<uint8_t> plane(8, 31);
    SpriteFrame good = makePlainFrame(4, 2, K, pixels, &plane);
    runCodeFrame(good);
    ASSERT_TRUE(validateRunCoded(good));
    auto setWord = [](SpriteFrame& f, size_t word, uint16_t v) { f.block[word] = v; };
    // Each row-table entry spans two 16-bit words at the block's start, so row y's 32-bit offset
    // is written at word 2 x y.
    auto setRowOffset = [](SpriteFrame& f, int y, uint32_t v) { std::memcpy(f.block.data() + 2 * y, &v, 4); };
    // These are taken from the intact frame. For row 1, word row1 is the run count, row1 + 1 the
    // skip and row1 + 2 the opaque count; a skip of 4 plus 2 opaque overruns the 4-pixel row.
    const size_t row0 = good.rowOffset(0), row1 = good.rowOffset(1);
    struct Case {
        const char* what;
        std::function<void(SpriteFrame&)> damage;
    } cases[] = {
        {"row offset into the row table", [&](SpriteFrame& f) { setRowOffset(f, 0, 1); }},
        {"row offset into the plane", [&](SpriteFrame& f) { setRowOffset(f, 1, f.planeOffset / 2); }},
        {"rows overlapping", [&](SpriteFrame& f) { setRowOffset(f, 1, uint32_t(row0)); }},
        {"runs wider than the row", [&](SpriteFrame& f) { setWord(f, row1 + 1, 4); }},
        {"opaque count reading into the plane", [&](SpriteFrame& f) { setWord(f, row1 + 2, 200); }},
        {"run count past the rows", [&](SpriteFrame& f) { setWord(f, row1, 90); }},
        {"block shorter than the plane", [&](SpriteFrame& f) { f.blockSize = 6; }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy of the valid frame, so each check sees exactly one fault.
        SpriteFrame f = good;
        c.damage(f);
        EXPECT_FALSE(validateRunCoded(f)) << c.what;
    }
}

}  // namespace
}  // namespace zembla
