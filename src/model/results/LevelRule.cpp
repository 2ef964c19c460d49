/*
 * Maps points to a level by a linear scan of ascending upper bounds. It derives the percentage
 * within a level from the bounds on either side of it and groups levels into five grades named
 * from a fixed table.
 */
#include "model/results/LevelRule.h"

#include <algorithm>

namespace zembla {

namespace {
constexpr int64_t kUpperBounds[LevelRule::kLevels] = {
    130,    169,    219,    285,     371,     482,     627,     815,     1060,    1378,
    1792,   2329,   3028,   3937,    5118,    6654,    8650,    11245,   14619,   19004,
    22805,  27367,  32840,  39408,   47290,   56748,   68098,   81717,   98061,   117673,
    141208, 169450, 203340, 244008,  292809,  351371,  421646,  505975,  607170,  728604,
    801465, 881611, 969772, 1066750, 1173425, 1290767, 1419844, 1561828, 1718011, 1000000000,
};
constexpr std::string_view kGradeNames[] = {"하급탐정", "중급탐정", "상급탐정", "프로탐정", "명탐정"};
}  // namespace

int LevelRule::levelOf(int64_t points) {
    for (int c = 0; c < kLevels; ++c) {
        // Bounds are inclusive: points equal to a level's bound still belong to that level.
        if (points <= kUpperBounds[c]) return c + 1;
    }
    return kLevels;
}

int64_t LevelRule::upperBound(int level) {
    if (level <= 0) return 0;
    return kUpperBounds[std::min(level, kLevels) - 1];
}

int LevelRule::percentOf(int64_t points) {
    int level = levelOf(points);
    if (level >= kLevels) return 0;
    // Level 1 has upperBound(0) = 0 as its floor, so negative points give a negative quotient that
    // the clamp turns into 0.
    int64_t low = upperBound(level - 1);
    int64_t percent = (points - low) * 100 / (upperBound(level) - low);
    return static_cast<int>(std::clamp<int64_t>(percent, 0, 100));
}

int LevelRule::gradeOf(int level) {
    // Level 25 gives 24 / 10 + 1 = 3. The clamp keeps gradeName's index within 0..4.
    return (std::clamp(level, 1, kLevels) - 1) / 10 + 1;
}

std::string_view LevelRule::gradeName(int level) {
    return kGradeNames[gradeOf(level) - 1];
}

}  // namespace zembla
