#include "gfx/StepIndex.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zembla {
namespace {

// Reference: first step whose end is >= t, by a linear scan.
int linearFirst(const std::vector<uint32_t>& ends, uint32_t t) {
    auto it = std::lower_bound(ends.begin(), ends.end(), t);
    return it == ends.end() ? -1 : int(it - ends.begin());
}

TEST(StepIndex, MatchesLinearScanForManyShapes) {
    // Sizes around the leaf size and deep trees; zero-length steps repeat ends.
    for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 200}) {
        std::vector<uint32_t> ends;
        uint32_t sum = 0;
        for (int i = 0; i < n; ++i) {
            sum += (i % 5 == 2) ? 0 : uint32_t(10 + (i * 7) % 13);
            ends.push_back(sum);
        }
        StepIndex index;
        index.build(ends);
        for (uint32_t t = 0; t <= sum + 2; ++t)
            ASSERT_EQ(index.firstAtOrAfter(ends, t), linearFirst(ends, t)) << "n=" << n << " t=" << t;
    }
}

TEST(StepIndex, EmptyGivesMinusOne) {
    StepIndex index;
    std::vector<uint32_t> none;
    index.build(none);
    EXPECT_EQ(index.firstAtOrAfter(none, 0), -1);
}

}  // namespace
}  // namespace zembla
