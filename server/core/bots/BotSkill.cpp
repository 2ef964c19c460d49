/*
 * Draws one skill from a single level, 0 to 100, that scales the find, miss, catch and hold times.
 * For example, level 50 gives findMs 7000 to 8000.
 */
#include "core/bots/BotSkill.h"

namespace zembla {

BotSkill BotSkill::draw(SeededRandom& random) {
    BotSkill s;
    int32_t level = random.between(0, 100);  // 0 the quickest, 100 the slowest
    s.findMs = 3000 + level * 80 + random.between(0, 1000);
    s.missPercent = 5 + level * 25 / 100 + random.between(0, 5);
    s.slowPercent = random.between(10, 35);
    s.giveUpPermille = random.between(0, 30);
    s.catchMs = 600 + level * 6 + random.between(0, 200);
    s.catchMissPercent = random.between(5, 20);
    s.holdMs = 2000 + level * 40 + random.between(0, 1000);
    return s;
}

}  // namespace zembla
