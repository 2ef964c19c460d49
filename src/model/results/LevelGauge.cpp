/*
 * Animates one result row's level gauge as a pure function of the time since the board showed.
 * start fixes the old and new level and percentage from the points, at maps a time to a frame, and
 * takeSound hands out each sound once per start. Call start before at or takeSound, since start
 * also rearms both sounds.
 */
#include "model/results/LevelGauge.h"

#include "model/results/LevelRule.h"

namespace zembla {

namespace {
constexpr uint32_t kPhaseMs = 1200;
constexpr uint32_t kBlinkMs = 100;

// A linear step over one 1200 ms phase, truncated toward zero: slide(30, 100, 600) is 30 + 70 *
// 600 / 1200 = 65. Each caller passes the time since its phase began, and each phase spans exactly
// kPhaseMs.
int slide(int from, int to, uint32_t elapsed) {
    return from + (to - from) * static_cast<int>(elapsed) / static_cast<int>(kPhaseMs);
}
}  // namespace

void LevelGauge::start(int64_t pointsBefore, int64_t pointChange) {
    int64_t after = pointsBefore + pointChange;
    oldLevel_ = LevelRule::levelOf(pointsBefore);
    newLevel_ = LevelRule::levelOf(after);
    oldPercent_ = LevelRule::percentOf(pointsBefore);
    newPercent_ = LevelRule::percentOf(after);
    gaugeSoundPlayed_ = false;
    levelSoundPlayed_ = false;
}

GaugeFrame LevelGauge::at(uint32_t t) const {
    GaugeFrame f;
    bool up = newLevel_ > oldLevel_;
    bool down = newLevel_ < oldLevel_;
    if (t < kFillStartMs) {
        f.level = oldLevel_;
        f.bar = oldPercent_;
    } else if (t < kNewLevelMs) {
        f.level = oldLevel_;
        int to = up ? 100 : (down ? 0 : newPercent_);
        f.bar = slide(oldPercent_, to, t - kFillStartMs);
    } else if (t < kRestMs) {
        f.level = newLevel_;
        if (up || down) {
            f.bar = slide(up ? 0 : 100, newPercent_, t - kNewLevelMs);
            // Toggles every 100 ms of absolute t. At 2700 ms, 2700 / 100 = 27 is odd, so the new
            // level starts hidden for its first 100 ms.
            f.levelShown = (t / kBlinkMs) % 2 == 0;
            f.levelUpEffect = up;
        } else {
            f.bar = newPercent_;
        }
    } else {
        f.level = newLevel_;
        f.bar = newPercent_;
    }
    return f;
}

GaugeSound LevelGauge::takeSound(uint32_t t) {
    if (t >= kFillStartMs && t < kNewLevelMs && !gaugeSoundPlayed_) {
        gaugeSoundPlayed_ = true;
        return GaugeSound::Gauge;
    }
    // levelChanged keeps an unchanged level silent in the second phase, so such a row plays only
    // the gauge sound.
    if (t >= kNewLevelMs && t < kRestMs && levelChanged() && !levelSoundPlayed_) {
        levelSoundPlayed_ = true;
        return newLevel_ > oldLevel_ ? GaugeSound::LevelUp : GaugeSound::Gauge;
    }
    return GaugeSound::None;
}

}  // namespace zembla
