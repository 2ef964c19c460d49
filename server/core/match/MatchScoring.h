// The result of a match by our point rule: ranks, team ranks, the point
// change with its streak bonus, the match score, wins, losses and the
// winning streak of each seat still in the room, as the 516-byte result
// table the clients show. docs/server.md ("Matches") writes the rule down.
#pragma once

#include <cstdint>

#include "core/match/RoomMatch.h"
#include "protocol/GameRecords.h"

namespace zembla {

// A player's record as stored with his account.
struct PlayerRecord {
    int32_t points = 0;
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t streak = 0;       // consecutive wins
    bool plusPoints = false;  // a plus-point item runs: a win's points count twice
};

struct MatchOutcome {
    ResultTable table;
    bool scored[kSeats] = {};  // the seat was in the room at the end
    PlayerRecord after[kSeats];
};

class MatchScoring {
  public:
    static constexpr int kPerSeatBelow = 3;   // individual: per player ranked below
    static constexpr int kPerTeamBelow = 5;   // team: per team ranked below
    static constexpr int kLeavePenalty = 10;  // leaving before the result
    static constexpr int kStreakEvery = 5;    // a bonus of twice the streak at 5, 10, 15 …

    // before[i]: the record of seat i's player when the match ends.
    static MatchOutcome score(const RoomMatch& match, const PlayerRecord (&before)[kSeats], SteadyTime end);
    // A player who leaves the room before the result: a loss, the streak
    // broken and the penalty (never below 0 points).
    static PlayerRecord departure(const PlayerRecord& before);
};

}  // namespace zembla
