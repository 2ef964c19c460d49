// How well one of the server's own players plays, drawn once per player
// from the seeded random source: the time he takes for a find, the share of
// his clicks that miss, how often a picture is slow for him, and the rare
// match he gives up.
#pragma once

#include <cstdint>

#include "model/core/SeededRandom.h"

namespace zembla {

struct BotSkill {
    int32_t findMs = 6000;        // mean time from one click to the next
    int32_t missPercent = 15;     // clicks that miss
    int32_t slowPercent = 25;     // pictures on which he takes twice as long
    int32_t giveUpPermille = 10;  // matches he gives up halfway

    // From a quick player (about 3 s a click, few misses) to a slow one
    // (about 11 s, a third missed).
    static BotSkill draw(SeededRandom& random);
};

}  // namespace zembla
