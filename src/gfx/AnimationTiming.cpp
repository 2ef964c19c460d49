/*
 * Maps a time in milliseconds onto an animation: loopTime folds it into one cycle, stepAt and
 * stepProgress read the steps' end times at that time, and ease reshapes the progress.
 */
#include "gfx/AnimationTiming.h"

#include <cmath>

namespace zembla {

namespace {
// Radians at p = 1; deliberately not exactly pi/2: the game's animations were
// timed with this curve, which ends just past the quarter turn.
constexpr float kEaseFactor = 1.572957f;
}  // namespace

// Example: length 100 turns t 250 into 50 and t 200 into 100, so a cycle's last instant keeps its
// last step.
uint32_t loopTime(uint32_t t, uint32_t length, bool loop) {
    if (!loop || length == 0 || t == 0) return t;
    const uint32_t r = t % length;
    return r == 0 ? length : r;
}

int stepAt(const Animation& animation, uint32_t timeMs, bool loop) {
    const int count = int(animation.steps.size());
    if (count == 0) return -1;
    const uint32_t t = loopTime(timeMs, animation.length, loop);
    if (t == 0) return 0;
    if (t >= animation.length) return count - 1;
    return animation.index.firstAtOrAfter(animation.stepEnd, t);
}

float stepProgress(const Animation& animation, int stepIndex, uint32_t timeMs, bool loop) {
    if (stepIndex < 0 || size_t(stepIndex) >= animation.steps.size() ||
        animation.stepEnd.size() != animation.steps.size())
        return 0.0f;
    const uint32_t t = loopTime(timeMs, animation.length, loop);
    const uint32_t end = animation.stepEnd[size_t(stepIndex)];
    const uint32_t duration = uint32_t(animation.steps[size_t(stepIndex)].duration);
    // Example: end 300 and duration 100 give start 200, so t 250 yields 0.5; a zero duration
    // returns 0 or 1 before the division.
    const uint32_t start = end - duration;
    if (t <= start) return 0.0f;
    if (t >= end) return 1.0f;
    return float(t - start) / float(duration);
}

float ease(float p, int easingPercent) {
    // The percent becomes a weight c in -1..1 between linear p and the curve. Example: p 0.5 at 50
    // gives 0.5 + (sin 0.786 - 0.5) × 0.5, about 0.60.
    float c = float(easingPercent) / 100.0f;
    if (std::fabs(c) < 0.0001f) return p;
    if (c < -1.0f) c = -1.0f;
    if (c > 1.0f) c = 1.0f;
    if (c < 0) return p + (p - (1.0f - std::cos(p * kEaseFactor))) * c;
    return p + (std::sin(p * kEaseFactor) - p) * c;
}

}  // namespace zembla
