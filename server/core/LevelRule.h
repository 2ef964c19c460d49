// Levels and grades of a number of points: 50 levels, five grades of ten
// levels each. The servers own points; the level decides which channels a
// user may enter.
#pragma once

#include <cstdint>

namespace zembla {

class LevelRule {
  public:
    static constexpr int kLevels = 50;
    // 1 + the first c with points <= the c-th upper bound; 50 when there is none.
    static int levelOf(int64_t points);
    // 1 (하급탐정, levels 1-10) .. 5 (명탐정, levels 41-50).
    static int gradeOf(int level) { return level < 1 ? 1 : (level > kLevels ? 5 : (level - 1) / 10 + 1); }
};

}  // namespace zembla
