/*
 * Tests the frame pacer against a fake clock whose time each test sets by hand and which records
 * sleep requests instead of sleeping. Every test calls start(40) before sync; the arithmetic in
 * the tests gives 25 ms frames at that rate. sync returns how many frames the caller is behind.
 * When asked to sleep, it sleeps off the time it is ahead.
 */
#include "gfx/CSyncFPS.h"

#include <gtest/gtest.h>

#include <vector>

namespace zembla {
namespace {

class FakeClock : public FrameClock {
  public:
    uint32_t time = 0;
    std::vector<uint32_t> sleeps;
    uint32_t now() override { return time; }
    void sleep(uint32_t ms) override { sleeps.push_back(ms); }
};

TEST(CSyncFPS, OnScheduleReturnsZeroAndSleepsTheLead) {
    FakeClock clock;
    CSyncFPS sync(clock);
    EXPECT_EQ(sync.fps(), 75);
    sync.start(40);
    clock.time += 10;  // 10 ms into a 25 ms frame
    EXPECT_EQ(sync.sync(true), 0);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], 15u);
}

TEST(CSyncFPS, AStallCountsAtMostTwoSeconds) {
    FakeClock clock;
    clock.time = 1000;
    CSyncFPS sync(clock);
    sync.start(40);
    clock.time += 5000;
    EXPECT_EQ(sync.sync(false), 79);  // (2000 - 25) / 25
    clock.time += 25;
    EXPECT_EQ(sync.sync(false), 0);
}

TEST(CSyncFPS, WithoutSleepALeadIsForgotten) {
    FakeClock clock;
    CSyncFPS sync(clock);
    sync.start(40);
    clock.time += 5;
    EXPECT_EQ(sync.sync(false), 0);  // 20 ms ahead, forgotten
    clock.time += 50;                // 50 ms for one frame: one behind
    EXPECT_EQ(sync.sync(false), 1);
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(CSyncFPS, ClockWrapIsHarmless) {
    FakeClock clock;
    // This is 16 ms before the 32-bit counter wraps. Adding 75 leaves the time at 59, but the
    // unsigned difference is still 75: three 25 ms frames against one scheduled gives 2 behind.
    clock.time = 0xFFFFFFF0u;
    CSyncFPS sync(clock);
    sync.start(40);
    clock.time += 75;  // wraps past zero: three frames of time, one scheduled
    EXPECT_EQ(sync.sync(false), 2);
}

}  // namespace
}  // namespace zembla
