/*
 * Checks LevelRule's level, progress percentage and grade at the edges of its tables, including
 * negative points and values beyond 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "model/results/LevelRule.h"

namespace zembla {
namespace {

TEST(LevelRule, LevelsAndPercentagesAtTheirBounds) {
    struct Case {
        int64_t points;
        int level;
        int percent;
    };
    // Level 2 spans 131 to 169, 39 points, so 131 gives 1 * 100 / 39 = 2 % by integer division.
    // Level 50 and anything above it show 0 %.
    const Case cases[] = {
        {0, 1, 0},           {65, 1, 50},        {130, 1, 100},      {131, 2, 2},  // 1 * 100 / 39
        {169, 2, 100},       {170, 3, 2},        {1718011, 49, 100}, {1718012, 50, 0}, {1000000000, 50, 0},
        {5000000000, 50, 0}, {INT64_MAX, 50, 0}, {-40, 1, 0},  // below zero: level 1, empty bar
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelRule::levelOf(c.points), c.level) << c.points;
        EXPECT_EQ(LevelRule::percentOf(c.points), c.percent) << c.points;
    }
}

TEST(LevelRule, GradesCoverTenLevelsEach) {
    struct Case {
        int level;
        int grade;
        const char* name;
    };
    const Case cases[] = {{1, 1, "하급탐정"},  {10, 1, "하급탐정"}, {11, 2, "중급탐정"},
                          {30, 3, "상급탐정"}, {31, 4, "프로탐정"}, {41, 5, "명탐정"},
                          {50, 5, "명탐정"},   {0, 1, "하급탐정"},  {99, 5, "명탐정"}};
    for (const Case& c : cases) {
        // Levels outside 1..50 take the nearest grade: 0 gives grade 1, and 99 gives grade 5.
        EXPECT_EQ(LevelRule::gradeOf(c.level), c.grade) << c.level;
        EXPECT_EQ(LevelRule::gradeName(c.level), c.name) << c.level;
    }
}

}  // namespace
}  // namespace zembla
