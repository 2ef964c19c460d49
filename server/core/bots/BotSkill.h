// How well one of the server's own players plays, drawn once per player
// from the seeded random source: the time he takes for a find, the share of
// his clicks that miss, how often a picture is slow for him, the rare match
// he gives up, and in an item game how quickly he clicks an item that
// appears, how many he does not look at, and how long he keeps one.
#pragma once

#include <cstdint>

#include "model/core/SeededRandom.h"

namespace zembla {

struct BotSkill {
    int32_t findMs = 6000;          // mean time from one click to the next
    int32_t missPercent = 15;       // clicks that miss
    int32_t slowPercent = 25;       // pictures on which he takes twice as long
    int32_t giveUpPermille = 10;    // matches he gives up halfway
    int32_t catchMs = 900;          // mean time from an item's appearance to his click on it
    int32_t catchMissPercent = 10;  // items he does not look at (they run away)
    int32_t holdMs = 4000;          // mean time he keeps an item before he uses it

    // From a quick player (about 3 s a click, few misses, an item clicked in
    // 0.3 to 1.2 s) to a slow one (about 11 s, a third missed, an item
    // clicked in 0.7 to 2 s, so a third of them run away first).
    static BotSkill draw(SeededRandom& random);
};

}  // namespace zembla
