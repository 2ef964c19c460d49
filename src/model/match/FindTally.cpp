/*
 * Keeps the find counts that the marks alone do not give: team totals rebuilt from the whole seat
 * table, with a departed player standing in for his empty seat, and a per-picture count rebuilt
 * from the players' foundOnPicture values. Both are recomputed from scratch, so a repeated call
 * gives the same numbers.
 */
#include "model/match/FindTally.h"

#include <algorithm>

namespace zembla {

void FindTally::clear() {
    std::fill(std::begin(teamTotals_), std::end(teamTotals_), 0);
    std::fill(std::begin(pictureFound_), std::end(pictureFound_), 0);
}

void FindTally::recomputeTeams(const SeatTable& seats, const DepartedPlayers& departed) {
    std::fill(std::begin(teamTotals_), std::end(teamTotals_), 0);
    for (int t = 0; t < SeatTable::kSize; ++t) {
        const Player& p = seats[t];
        if (p.occupied()) {
            if (p.team >= 0 && p.team < 4) teamTotals_[p.team] += p.foundTotal;
        } else if (const DepartedPlayer& d = departed.at(t); d.held() && d.team < 4) {
            teamTotals_[d.team] += d.foundTotal;
        }
    }
}

bool FindTally::updatePicture(int picture, bool competitive, const SeatTable& seats) {
    if (picture < 0 || picture >= kMaxPictures) return false;
    const Player& me = seats.me();
    int sum = 0;
    // Team 0 outside a competitive match counts only the local user's own finds; otherwise the
    // occupied seats of his team are summed, or every occupied seat when competitive.
    if (!competitive && me.team == 0) {
        sum = me.foundOnPicture;
    } else {
        for (int t = 0; t < SeatTable::kSize; ++t) {
            const Player& p = seats[t];
            if (p.occupied() && (competitive || p.team == me.team)) sum += p.foundOnPicture;
        }
    }
    // Clamped, so e.g. 3 and 4 finds by two seats read as 5.
    pictureFound_[picture] = std::clamp(sum, 0, kDifferences);
    return true;
}

}  // namespace zembla
