#include <gtest/gtest.h>

#include "model/core/TickClock.h"
#include "model/match/HintGauge.h"
#include "model/match/TickSchedule.h"

namespace zembla {
namespace {

// Milliseconds of the three-second fill timer until the gauge is full.
uint32_t msToFull(bool bonus) {
    ManualTickClock clock;
    TickSchedule fillTimer(clock, kHintFillPeriodMs, UINT32_MAX);
    HintGauge gauge;
    int becameFull = 0;
    while (clock.nowMs() < 200000 && !gauge.full()) {
        clock.advance(1000);
        for (uint32_t n = fillTimer.due(); n > 0; --n)
            becameFull += gauge.fill(true, false, bonus).becameFull;
    }
    EXPECT_EQ(becameFull, 1);
    return clock.nowMs();
}

TEST(HintGauge, FillsInFortyFiveSecondsWithTheBonusAndSixtyWithout) {
    EXPECT_EQ(msToFull(true), 45000u);   // 15 periods of 7
    EXPECT_EQ(msToFull(false), 60000u);  // 20 periods of 5
    // The rule the server checks the magic eye by is the gauge's own.
    EXPECT_EQ(hintGaugeFullMs(true), msToFull(true));
    EXPECT_EQ(hintGaugeFullMs(false), msToFull(false));
}

// The magic eye empties a full gauge at `phase` ms after a fill of the timer
// that keeps running; how long until it is full again.
uint32_t msToRefill(bool bonus, uint32_t phase) {
    ManualTickClock clock;
    TickSchedule fillTimer(clock, kHintFillPeriodMs, UINT32_MAX);
    HintGauge gauge;
    gauge.set(kHintGaugeMax);
    clock.advance(phase);
    EXPECT_EQ(fillTimer.due(), phase / kHintFillPeriodMs);
    gauge.clear();
    const uint32_t used = clock.nowMs();
    while (clock.nowMs() - used < 200000 && !gauge.full()) {
        clock.advance(1);
        for (uint32_t n = fillTimer.due(); n > 0; --n) gauge.fill(true, false, bonus);
    }
    return clock.nowMs() - used;
}

TEST(HintGauge, EmptiedByTheMagicEyeItIsFullAgainNoSoonerThanTheRefillTime) {
    struct Case {
        uint32_t phase;
        uint32_t plain, bonus;  // ms until full again
    } cases[] = {
        {0, 60000, 45000},     // on a fill: a whole period to the next
        {1, 59999, 44999},     //
        {2999, 57001, 42001},  // just before a fill: one period sooner
        {3000, 60000, 45000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msToRefill(false, c.phase), c.plain) << c.phase;
        EXPECT_EQ(msToRefill(true, c.phase), c.bonus) << c.phase;
        EXPECT_GT(c.plain, hintGaugeRefillMs(false)) << c.phase;
        EXPECT_GT(c.bonus, hintGaugeRefillMs(true)) << c.phase;
    }
    EXPECT_EQ(hintGaugeRefillMs(false), 57000u);
    EXPECT_EQ(hintGaugeRefillMs(true), 42000u);
}

TEST(HintGauge, FillsOnlyWhileTheMatchRunsForTheLocalSeat) {
    HintGauge gauge;
    gauge.fill(false, false, true);
    gauge.fill(true, true, true);
    EXPECT_EQ(gauge.value(), 0);
    gauge.fill(true, false, false);
    EXPECT_EQ(gauge.value(), 5);
}

TEST(HintGauge, OnlyExactlyAHundredIsFull) {
    struct Case {
        double value;
        double stored;
        bool full;
        int width;
    } cases[] = {
        {99.9, 99.9, false, 320}, {100, 100, true, 321}, {250, 100, true, 321},
        {-5, 0, false, 0},        {50, 50, false, 160},
    };
    for (const Case& c : cases) {
        HintGauge gauge;
        HintGauge::Change change = gauge.set(c.value);
        EXPECT_EQ(gauge.value(), c.stored) << c.value;
        EXPECT_EQ(gauge.full(), c.full) << c.value;
        EXPECT_EQ(gauge.buttonEnabled(), c.full) << c.value;
        EXPECT_EQ(change.becameFull, c.full) << c.value;
        EXPECT_EQ(gauge.targetWidth(), c.width) << c.value;
    }
    // Full again is not news; any other value disables the button.
    HintGauge gauge;
    gauge.set(100);
    EXPECT_FALSE(gauge.set(100).becameFull);
    gauge.subtract(0.1);
    EXPECT_FALSE(gauge.buttonEnabled());
}

TEST(HintGauge, TheBarRisesOnePixelAndFallsTwoPerTick) {
    HintGauge gauge;
    gauge.set(1);  // 3 pixels
    for (int i = 0; i < 2; ++i) gauge.tick();
    EXPECT_EQ(gauge.drawnWidth(), 2);
    gauge.tick();
    gauge.tick();
    EXPECT_EQ(gauge.drawnWidth(), 3);
    gauge.clear();
    gauge.tick();
    EXPECT_EQ(gauge.drawnWidth(), 1);
    gauge.tick();
    EXPECT_EQ(gauge.drawnWidth(), 0) << "never below the target";
}

}  // namespace
}  // namespace zembla
