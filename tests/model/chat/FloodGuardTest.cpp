#include <gtest/gtest.h>

#include <string>

#include "model/chat/FloodGuard.h"

namespace zembla {
namespace {

struct GuardFixture : ::testing::Test {
    ManualTickClock clock{1000};
    FloodGuard guard{clock};

    // Sends a line at the given clock time.
    bool sendAt(uint32_t ms, const std::string& line) {
        clock.set(ms);
        return guard.allow(line);
    }
};

TEST_F(GuardFixture, FourSameLinesAfterAnotherWithinFiveSecondsBanForTwoMinutes) {
    EXPECT_TRUE(sendAt(1000, "hello"));
    for (uint32_t t : {2000u, 3000u, 4000u}) EXPECT_TRUE(sendAt(t, "spam"));
    EXPECT_FALSE(guard.banned());
    EXPECT_TRUE(sendAt(6000, "spam"));  // the fourth: sent, and the ban starts
    EXPECT_TRUE(guard.banned());
    EXPECT_FALSE(sendAt(6001, "other"));
    EXPECT_FALSE(sendAt(6000 + FloodGuard::kBanMs, "other"));  // still inside the two minutes
    EXPECT_TRUE(sendAt(6001 + FloodGuard::kBanMs, "other"));
    EXPECT_FALSE(guard.banned());
}

TEST_F(GuardFixture, RepeatsSpreadOverMoreThanFiveSecondsPass) {
    EXPECT_TRUE(sendAt(1000, "hello"));
    for (uint32_t t : {2000u, 3000u, 4000u}) sendAt(t, "spam");
    EXPECT_TRUE(sendAt(6001, "spam"));  // 5001 ms after the fifth line back
    EXPECT_FALSE(guard.banned());
}

TEST_F(GuardFixture, FourSameLinesAloneAreNotEnough) {
    for (uint32_t t : {1000u, 1100u, 1200u, 1300u}) EXPECT_TRUE(sendAt(t, "spam"));
    EXPECT_FALSE(guard.banned());
    EXPECT_TRUE(sendAt(1400, "spam"));  // now five: the fifth has four repeats and a line before
    EXPECT_TRUE(guard.banned());
}

TEST_F(GuardFixture, SixLinesUnderThreeSecondsBan) {
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(sendAt(1000 + i * 580, "line" + std::to_string(i)));  // 2.9 s
    EXPECT_TRUE(guard.banned());
    EXPECT_FALSE(sendAt(5000, "seventh"));
}

TEST_F(GuardFixture, SixLinesInThreeSecondsOrMorePass) {
    for (uint32_t span : {3000u, 3100u}) {
        FloodGuard fresh(clock);
        for (int i = 0; i < 6; ++i) {
            clock.set(1000 + span * i / 5);
            EXPECT_TRUE(fresh.allow("line" + std::to_string(i)));
        }
        EXPECT_FALSE(fresh.banned()) << span;
    }
}

TEST_F(GuardFixture, BlockedLinesAreNotRecorded) {
    for (int i = 0; i < 6; ++i) sendAt(1000 + i * 100, "l" + std::to_string(i));
    ASSERT_TRUE(guard.banned());
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(sendAt(2000 + i * 10, "blocked"));
    // After the ban one line goes through: the blocked ones did not fill the
    // history, and the six old lines are two minutes old.
    EXPECT_TRUE(sendAt(1500 + FloodGuard::kBanMs + 1, "back"));
    EXPECT_FALSE(guard.banned());
}

TEST_F(GuardFixture, TheClockMayWrap) {
    uint32_t start = 0xFFFFF000u;  // 4 s before the wrap
    sendAt(start, "hello");
    for (int i = 1; i <= 4; ++i) sendAt(start + 1000u * i, "spam");
    EXPECT_TRUE(guard.banned());
    EXPECT_FALSE(sendAt(start + 100000u, "x"));
    EXPECT_TRUE(sendAt(start + 4000u + FloodGuard::kBanMs + 1, "x"));
}

}  // namespace
}  // namespace zembla
