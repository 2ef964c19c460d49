/*
 * Covers the match clock. MatchLength turns a time option into a match length and per-flag effect
 * values. MatchTimer turns elapsed time into a bar step from 0 to 60, raises half and hurry events
 * once each, and runs a tick-driven rewind. TickSchedule counts how many fixed logic ticks a frame
 * owes, carrying the remainder and capping long stalls. MatchTimer::update is given the running
 * flag, the current time, the start and the length on every call, and several cases start just
 * below the 32-bit wrap.
 */
#include <gtest/gtest.h>

#include "model/core/TickClock.h"
#include "model/match/MatchLength.h"
#include "model/match/MatchTimer.h"
#include "model/match/TickSchedule.h"

namespace zembla {
namespace {

// Options 0 to 3 give 3, 5, 7 and 10 minutes; 4 and -1 fall back to option 2's values.
TEST(MatchLength, EachTimeOptionSetsTheLengthAndTheEffectValues) {
    struct Case {
        int option;
        uint32_t ms;
        int common, stars, guarded;
    } cases[] = {
        {0, 180000, 100, 150, 200}, {1, 300000, 150, 200, 300}, {2, 420000, 200, 300, 400},
        {3, 600000, 200, 300, 400}, {4, 420000, 200, 300, 400}, {-1, 420000, 200, 300, 400},
    };
    for (const Case& c : cases) {
        MatchLength m = MatchLength::forTimeOption(c.option);
        EXPECT_EQ(m.matchMs, c.ms) << c.option;
        // effectValues is indexed by effect flag: flags 0, 1, 2 and 4 share one value, flag 6 has
        // another, and flags 3 and 5 a third.
        for (int flag : {0, 1, 2, 4}) EXPECT_EQ(m.effectValues[flag], c.common) << c.option;
        EXPECT_EQ(m.effectValues[6], c.stars) << c.option;
        EXPECT_EQ(m.effectValues[3], c.guarded) << c.option;
        EXPECT_EQ(m.effectValues[5], c.guarded) << c.option;
    }
}

TEST(MatchTimer, HalfAndHurryComeOnceAtTheirStepsAndTheBarFillsAtTheEnd) {
    const uint32_t start = 0xfffff000u;  // the match runs across the clock's wrap
    for (int option = 0; option <= 3; ++option) {
        const uint32_t len = MatchLength::forTimeOption(option).matchMs;
        MatchTimer timer;
        // The cast makes now wrap past zero, so these steps hold only if the timer subtracts
        // modulo 2^32.
        auto at = [&](uint64_t elapsed) { return timer.update(true, uint32_t(start + elapsed), start, len); };
        // Step = elapsed * 60 / length: step 30 at half, step 55 at 11/12.
        EXPECT_FALSE(at(len / 2 - 1).half) << option;
        // For option 0, 89999 × 60 / 180000 = 29.99 truncates to 29; step 30 and the half event
        // arrive only at 90000.
        EXPECT_EQ(timer.step(), 29);
        EXPECT_TRUE(at(len / 2).half) << option;
        EXPECT_EQ(timer.step(), 30);
        EXPECT_FALSE(at(len / 2 + 1000).half) << "only once";
        EXPECT_FALSE(at(len * 55 / 60 - 1).hurry) << option;
        // Half already fired earlier, so this frame carries only hurry.
        TimerEvents hurry = at(len * 55 / 60);
        EXPECT_TRUE(hurry.hurry) << option;
        EXPECT_FALSE(hurry.half);
        EXPECT_FALSE(at(len * 55 / 60 + 10).hurry) << "only once";
        at(len - 1);
        EXPECT_EQ(timer.step(), 59);
        at(len);
        EXPECT_EQ(timer.step(), 60);
        at(uint64_t(len) * 3);
        EXPECT_EQ(timer.step(), 60) << "held at the end";
    }
}

TEST(MatchTimer, AFrameReadBeforeTheStartShowsAnEmptyBarAndALateFrameStillRaisesTheBanners) {
    MatchTimer timer;
    // now 990 is before start 1000, and the bar reads 0 rather than a step computed from a wrapped
    // difference.
    TimerEvents e = timer.update(true, 990, 1000, 180000);
    EXPECT_EQ(timer.step(), 0);
    EXPECT_FALSE(e.half || e.hurry);
    // A stall jumps from step 29 to 56: both banners, once.
    timer.update(true, 1000 + 87000, 1000, 180000);
    e = timer.update(true, 1000 + 168000, 1000, 180000);
    EXPECT_TRUE(e.half && e.hurry);
    // No match running: empty bar, no banners.
    MatchTimer idle;
    e = idle.update(false, 500000, 0, 180000);
    EXPECT_EQ(idle.step(), 0);
    EXPECT_FALSE(e.half || e.hurry);
}

TEST(MatchTimer, TheRewindDropsTwoStepsEveryFiveTicks) {
    MatchTimer timer;
    // 45000 × 60 / 180000 = 15.
    timer.update(true, 45000, 0, 180000);  // step 15
    ASSERT_EQ(timer.step(), 15);
    timer.startRewind();
    // The frame clock no longer moves the bar.
    timer.update(true, 170000, 0, 180000);
    EXPECT_EQ(timer.step(), 15);
    for (int i = 0; i < 4; ++i) timer.tick();
    EXPECT_EQ(timer.step(), 15);
    timer.tick();
    EXPECT_EQ(timer.step(), 13);
    // From 13, seven more drops of 2 would pass zero; the step stops at 0 and the rewind ends.
    for (int i = 0; i < 5 * 7; ++i) timer.tick();
    EXPECT_EQ(timer.step(), 0);
    EXPECT_FALSE(timer.rewinding());
}

TEST(TickSchedule, LateCallsCatchUpTheMissedTicksAndKeepTheRemainder) {
    ManualTickClock clock(0xffffffe0u);  // across the wrap
    // Logic ticks here are 25 ms: 300 ms elapsed across the steps yields 1 + 1 + 9 + 1 = 12 due
    // ticks.
    TickSchedule ticks(clock, kLogicTickMs, kMaxLogicCatchUp);
    struct Step {
        uint32_t advanceMs;
        uint32_t due;
    } steps[] = {
        {10, 0},   // early: nothing
        {15, 1},   // 25 ms in
        {25, 1},   // on time
        {230, 9},  // a 230 ms stall: nine ticks, 5 ms carried over
        {20, 1},   // the carried 5 ms completes the next tick
    };
    uint32_t total = 0, elapsed = 0;
    for (const Step& s : steps) {
        clock.advance(s.advanceMs);
        elapsed += s.advanceMs;
        uint32_t due = ticks.due();
        EXPECT_EQ(due, s.due) << "after " << elapsed << " ms";
        total += due;
    }
    // The due counts add up to elapsed / kLogicTickMs, so no tick is lost or counted twice.
    EXPECT_EQ(total, elapsed / kLogicTickMs);
}

TEST(TickSchedule, AVeryLongStallRunsAtMostTwoSecondsOfTicks) {
    ManualTickClock clock;
    TickSchedule ticks(clock, kLogicTickMs, kMaxLogicCatchUp);
    clock.advance(60000);
    // A 60 s stall would owe 2400 ticks; due caps at 80, which is 2000 ms, and drops the excess
    // instead of carrying it.
    EXPECT_EQ(ticks.due(), 80u);
    clock.advance(25);
    EXPECT_EQ(ticks.due(), 1u) << "counting starts again after the stall";
}

}  // namespace
}  // namespace zembla
