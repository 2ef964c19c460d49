// StartRule: when the room master's start button shows. Every occupied seat
// must hold all of the room's pictures, at least two seats must be occupied,
// and the teams must be fair: a team of two or more must match another team's
// size, and in a room of five or six a pair must face two other pairs.
#pragma once

#include "model/room/SeatTable.h"

namespace zembla {

class StartRule {
  public:
    // At least two occupied seats, each with picturesReady >= pictures.
    static bool allReady(const SeatTable& seats, int pictures);
    // people is the room's head count; perTeam the occupied seats of each
    // team, index 0 (no team) unused.
    static bool teamsOk(int people, const int (&perTeam)[4]);
    // The whole rule for the local user: master, neither playing nor
    // finished, everyone ready and the teams fair.
    static bool showStart(const SeatTable& seats, int people, int pictures);
};

}  // namespace zembla
