/*
 * Combines a readiness scan of the seat table with a team-balance check to decide whether the
 * master may start.
 */
#include "model/room/StartRule.h"

namespace zembla {

bool StartRule::allReady(const SeatTable& seats, int pictures) {
    int occupied = 0;
    bool ready = true;
    for (int t = 0; t < SeatTable::kSize; ++t) {
        if (!seats[t].occupied()) continue;
        ++occupied;
        if (seats[t].picturesReady < pictures) ready = false;
    }
    return ready && occupied >= 2;
}

bool StartRule::teamsOk(int people, const int (&perTeam)[4]) {
    if (people < 2) return false;
    for (int team = 1; team <= 3; ++team) {
        int size = perTeam[team];
        // For team 1 the others are 2 and 3, for team 2 they are 3 and 1, and for team 3 they are
        // 1 and 2; team 0 is never checked.
        int a = perTeam[team % 3 + 1];
        int b = perTeam[(team + 1) % 3 + 1];
        if (size > 1 && size != a && size != b) return false;
        // Five people in teams of 2, 2 and 1 fail here, since team 1's pair faces a team of one.
        if (people > 4 && size == 2 && !(a == 2 && b == 2)) return false;
    }
    return true;
}

bool StartRule::showStart(const SeatTable& seats, int people, int pictures) {
    const Player& me = seats.me();
    if (!seats.iAmMaster() || me.playing || me.finished) return false;
    int perTeam[4];
    seats.countTeams(perTeam);
    return allReady(seats, pictures) && teamsOk(people, perTeam);
}

}  // namespace zembla
