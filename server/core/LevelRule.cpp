/*
 * Maps a point total to a level by scanning fifty ascending upper bounds, each the highest total
 * its level allows.
 */
#include "core/LevelRule.h"

namespace zembla {

namespace {
constexpr int64_t kUpperBounds[LevelRule::kLevels] = {
    130,    169,    219,    285,     371,     482,     627,     815,     1060,    1378,
    1792,   2329,   3028,   3937,    5118,    6654,    8650,    11245,   14619,   19004,
    22805,  27367,  32840,  39408,   47290,   56748,   68098,   81717,   98061,   117673,
    141208, 169450, 203340, 244008,  292809,  351371,  421646,  505975,  607170,  728604,
    801465, 881611, 969772, 1066750, 1173425, 1290767, 1419844, 1561828, 1718011, 1000000000,
};
}  // namespace

int LevelRule::levelOf(int64_t points) {
    for (int c = 0; c < kLevels; ++c) {
        // Bounds are inclusive: 130 points is level 1 and 131 is level 2, while a negative total
        // is level 1.
        if (points <= kUpperBounds[c]) return c + 1;
    }
    return kLevels;
}

}  // namespace zembla
