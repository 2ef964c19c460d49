// LevelGauge: the level gauge of one row of the result board, by the time
// since the board was shown. For 1.5 s it shows the old level; for the next
// 1.2 s the bar runs to the end of the old level (up to 100 on a level up,
// down to 0 on a level down, to the new percentage otherwise); for the next
// 1.2 s a changed level shows the new level with the bar running from the
// other end to the new percentage, its "Lv." text blinking; then it rests.
#pragma once

#include <cstdint>

namespace zembla {

struct GaugeFrame {
    int level = 1;
    int bar = 0;                 // 0..100
    bool levelShown = true;      // false in the blink's odd 100 ms
    bool levelUpEffect = false;  // the level-up effect plays on the row
};

enum class GaugeSound { None, Gauge, LevelUp };

class LevelGauge {
  public:
    static constexpr uint32_t kFillStartMs = 1500;
    static constexpr uint32_t kNewLevelMs = 2700;
    static constexpr uint32_t kRestMs = 3900;

    void start(int64_t pointsBefore, int64_t pointChange);
    GaugeFrame at(uint32_t t) const;
    // The sound due at t, each one once: the gauge sound when the bar starts
    // to move, then the level-up sound (or the gauge sound again on a level
    // down) when the new level shows.
    GaugeSound takeSound(uint32_t t);

    int oldLevel() const { return oldLevel_; }
    int newLevel() const { return newLevel_; }
    bool levelChanged() const { return oldLevel_ != newLevel_; }

  private:
    int oldLevel_ = 1;
    int newLevel_ = 1;
    int oldPercent_ = 0;
    int newPercent_ = 0;
    bool gaugeSoundPlayed_ = false;
    bool levelSoundPlayed_ = false;
};

}  // namespace zembla
