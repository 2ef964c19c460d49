// LevelRule: the level and grade of a number of points. Fifty levels, each up
// to an upper bound of points; the grade names cover ten levels each:
// 하급탐정, 중급탐정, 상급탐정, 프로탐정, 명탐정.
#pragma once

#include <cstdint>
#include <string_view>

namespace zembla {

class LevelRule {
  public:
    static constexpr int kLevels = 50;

    // 1 + the first level whose upper bound is >= points; 50 above them all.
    static int levelOf(int64_t points);
    // How far the points are into their level, 0..100 (truncated); 0 at
    // level 50. Points below zero count as 0 %.
    static int percentOf(int64_t points);
    // The upper bound of points of a level 1..50 (0 for level 0).
    static int64_t upperBound(int level);
    // 1..5 for levels 1-10, 11-20, 21-30, 31-40, 41-50 (clamped).
    static int gradeOf(int level);
    static std::string_view gradeName(int level);
};

}  // namespace zembla
