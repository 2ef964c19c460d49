#include "gfx/AnimationTiming.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zembla {
namespace {

Animation makeAnimation(std::initializer_list<int> durations) {
    Animation a;
    uint32_t sum = 0;
    for (int d : durations) {
        AnimationStep step;
        step.duration = d;
        a.steps.push_back(step);
        sum += uint32_t(d);
        a.stepEnd.push_back(sum);
    }
    a.length = sum;
    a.index.build(a.stepEnd);
    return a;
}

TEST(LoopTime, ExactMultiplesStayAtTheEnd) {
    struct Case {
        uint32_t t, length;
        bool loop;
        uint32_t expected;
    } cases[] = {
        {0, 100, true, 0},   {1, 100, true, 1},      {100, 100, true, 100}, {200, 100, true, 100},
        {201, 100, true, 1}, {250, 100, false, 250}, {50, 0, true, 50},
    };
    for (const auto& c : cases) EXPECT_EQ(loopTime(c.t, c.length, c.loop), c.expected) << c.t;
}

TEST(StepAt, BoundariesWithAndWithoutLoop) {
    const Animation a = makeAnimation({100, 50, 0, 200});  // ends 100, 150, 150, 350
    const uint32_t L = a.length;
    struct Case {
        uint32_t t;
        bool loop;
        int step;
        float progress;
    } cases[] = {
        {0, false, 0, 0.0f},  // time 0: step 0, progress 0
        {1, false, 0, 0.01f},
        {100, false, 0, 1.0f},  // a step's own end still belongs to it
        {101, false, 1, 0.02f},
        {150, false, 1, 1.0f},  // the zero-length step 2 is never chosen in the middle
        {151, false, 3, 1.0f / 200},
        {L, false, 3, 1.0f},          // at the length: the last step, done
        {2 * L, false, 3, 1.0f},      // past it without loop: still the last step
        {2 * L, true, 3, 1.0f},       // with loop, 2 x length shows the end of the cycle
        {2 * L + 1, true, 0, 0.01f},  // and one more millisecond starts over
    };
    for (const auto& c : cases) {
        const int step = stepAt(a, c.t, c.loop);
        EXPECT_EQ(step, c.step) << "t=" << c.t << " loop=" << c.loop;
        EXPECT_NEAR(stepProgress(a, step, c.t, c.loop), c.progress, 1e-6) << "t=" << c.t;
    }
}

TEST(StepAt, ZeroLengthStepShowsOnlyAtTheEnds) {
    const Animation first = makeAnimation({0, 100});
    EXPECT_EQ(stepAt(first, 0, false), 0);
    EXPECT_EQ(stepAt(first, 1, false), 1);
    const Animation last = makeAnimation({100, 0});
    EXPECT_EQ(stepAt(last, 100, false), 1);
    EXPECT_EQ(stepAt(last, 99, false), 0);
}

TEST(StepAt, NoStepsGivesMinusOneAndZeroProgress) {
    const Animation empty;
    EXPECT_EQ(stepAt(empty, 0, true), -1);
    EXPECT_EQ(stepProgress(empty, 0, 10, false), 0.0f);
    const Animation a = makeAnimation({10});
    EXPECT_EQ(stepProgress(a, 1, 5, false), 0.0f);
    EXPECT_EQ(stepProgress(a, -1, 5, false), 0.0f);
}

TEST(Ease, CurvesAndTheirLimits) {
    // Linear without easing; the ends stay close to 0 and 1 (the factor is not
    // exactly pi/2, so the ends are near, not at, the linear values).
    EXPECT_FLOAT_EQ(ease(0.3f, 0), 0.3f);
    EXPECT_FLOAT_EQ(ease(0.0f, 100), 0.0f);
    EXPECT_NEAR(ease(1.0f, 100), 1.0f, 1e-5);
    EXPECT_NEAR(ease(1.0f, -100), 1.0f, 3e-3);  // 1 - cos(1.572957) = 1.00216
    // Ease-out runs ahead of linear, ease-in behind it.
    EXPECT_NEAR(ease(0.5f, 100), std::sin(0.5f * 1.572957f), 1e-6);
    EXPECT_NEAR(ease(0.5f, -100), 1.0f - std::cos(0.5f * 1.572957f), 1e-6);
    EXPECT_GT(ease(0.5f, 50), 0.5f);
    EXPECT_LT(ease(0.5f, -50), 0.5f);
    // Values beyond +-100 are clamped.
    EXPECT_FLOAT_EQ(ease(0.5f, 127), ease(0.5f, 100));
    EXPECT_FLOAT_EQ(ease(0.5f, -128), ease(0.5f, -100));
}

}  // namespace
}  // namespace zembla
