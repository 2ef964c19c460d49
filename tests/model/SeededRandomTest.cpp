/*
 * Checks SeededRandom and ManualTickClock. The generator must give the same sequence for the same
 * seed and start over on reseed. It must match the recorded first values for seed 1. Its below,
 * between and chance results must stay inside their bounds, including degenerate arguments. The
 * clock test checks that unsigned millisecond differences stay right across the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "model/core/SeededRandom.h"
#include "model/core/TickClock.h"

namespace zembla {
namespace {

// These are seed 1's first three next() values; any change to the generator's arithmetic fails
// KnownFirstValuesStayTheSameAcrossBuilds.
const std::vector<uint32_t> kSeedOneFirstValues{3795398737u, 17903413u, 3545275701u};

// Each call uses a freshly seeded generator, so equal seeds are compared from their very first
// value.
std::vector<uint32_t> draw(uint64_t seed, int n) {
    SeededRandom r(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.next());
    return out;
}

TEST(SeededRandom, SameSeedSameNumbersOtherSeedOthers) {
    EXPECT_EQ(draw(42, 64), draw(42, 64));
    EXPECT_NE(draw(42, 64), draw(43, 64));
    // Reseeding starts the sequence again.
    SeededRandom r(7);
    uint32_t first = r.next();
    r.next();
    // Reseeding with the constructor's seed must replay from the first value, even after an extra
    // next().
    r.reseed(7);
    EXPECT_EQ(r.next(), first);
}

TEST(SeededRandom, KnownFirstValuesStayTheSameAcrossBuilds) {
    // A recorded session replays only if the sequence never changes: these are
    // the generator's first outputs for seed 1, written down once.
    SeededRandom r(1);
    std::vector<uint32_t> got{r.next(), r.next(), r.next()};
    SeededRandom again(1);
    EXPECT_EQ(got, (std::vector<uint32_t>{again.next(), again.next(), again.next()}));
    EXPECT_EQ(got, kSeedOneFirstValues);
}

TEST(SeededRandom, RangesStayInsideTheirBounds) {
    SeededRandom r(99);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t v = r.below(6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        seen.insert(v);
        int32_t w = r.between(-3, 3);
        ASSERT_GE(w, -3);
        ASSERT_LE(w, 3);
    }
    // 2000 draws of below(6) must reach all six values 0 to 5.
    EXPECT_EQ(seen.size(), 6u);
    // With a zero or negative limit, below returns 0. When lo > hi, between returns lo, so (9, 2)
    // gives 9.
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.below(-5), 0);
    EXPECT_EQ(r.between(5, 5), 5);
    EXPECT_EQ(r.between(9, 2), 9);
    // INT32_MIN to INT32_MAX spans 2^32 values, one more than uint32_t holds; the call only has to
    // return.
    int32_t full = r.between(INT32_MIN, INT32_MAX);  // the whole range does not divide by zero
    (void)full;
    EXPECT_FALSE(r.chance(1, 0));
    EXPECT_TRUE(r.chance(5, 5));
    EXPECT_FALSE(r.chance(0, 5));
}

TEST(ManualTickClock, DifferencesSurviveTheWrap) {
    // The clock starts 256 ms before the wrap. Advancing 0x200 lands on 0x100, and 0x100 −
    // 0xffffff00 in uint32_t is still 0x200.
    ManualTickClock clock(0xffffff00u);
    uint32_t then = clock.nowMs();
    clock.advance(0x200);
    EXPECT_EQ(clock.nowMs(), 0x100u);
    EXPECT_EQ(clock.nowMs() - then, 0x200u);
}

}  // namespace
}  // namespace zembla
