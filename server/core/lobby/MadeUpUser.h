// MadeUpUser: a user of the server's own (a resident or a bot) made from a
// cast of names: the i-th gets the name i modulo the cast, with a number
// appended beyond it, and a character and record drawn from the seeded
// random source. Every third one is a strong player.
#pragma once

#include <span>
#include <string>

#include "core/lobby/ResidentLines.h"
#include "protocol/UserInfo.h"

namespace zembla {

class SeededRandom;

struct MadeUpUser {
    std::string userId;
    UserInfo info;
};

struct MadeUpRecord {
    int maxGames = 400;           // wins and losses each drawn from 0..maxGames
    int strongMaxPoints = 30000;  // a strong player's points: 1400..strongMaxPoints
};

MadeUpUser makeUpUser(std::span<const residents::Name> cast, int i, SeededRandom& random,
                      MadeUpRecord record);

}  // namespace zembla
