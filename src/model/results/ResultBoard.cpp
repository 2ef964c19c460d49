/*
 * Copies a result table and answers the board's questions about it. prepare must run first, since
 * it fixes the local entry and streak and restarts each gauge. The other methods read only the
 * copied table and those fields.
 */
#include "model/results/ResultBoard.h"

namespace zembla {

void ResultBoard::prepare(const ResultTable& table, std::string_view myId) {
    table_ = table;
    local_ = -1;
    streak_ = 0;
    for (int i = 0; i < kEntries; ++i) {
        const ResultEntry& e = table_.entries[i];
        // Empty entries keep a default gauge, so a row left over from an earlier table does not
        // animate.
        gauges_[i] = LevelGauge{};
        if (e.userId.empty()) continue;
        gauges_[i].start(e.pointsBefore, e.pointChange);
        // Only the first entry with the local id counts, and an empty local id never matches.
        if (local_ < 0 && !myId.empty() && e.userId.view() == myId) {
            local_ = i;
            streak_ = e.rank == 0 ? e.consecutiveWins : 0;
        }
    }
}

int ResultBoard::rowOrder(int (&rows)[kEntries]) const {
    int n = 0;
    // Ranks 0..5 form the outer loop, so ranks {1, 0, empty, 0} give rows 1, 3, 0. An entry whose
    // rank lies outside 0..5 gets no row.
    for (int rank = 0; rank < kEntries; ++rank) {
        for (int i = 0; i < kEntries; ++i) {
            const ResultEntry& e = table_.entries[i];
            if (!e.userId.empty() && e.rank == rank) rows[n++] = i;
        }
    }
    return n;
}

bool ResultBoard::localWon() const {
    if (local_ < 0) return false;
    const ResultEntry& e = table_.entries[local_];
    return table_.teamMatch ? e.teamRank == 0 : e.rank == 0;
}

int ResultBoard::straightWinScene(int streak) {
    if (streak < 5 || streak > 30 || streak % 5 != 0) return -1;
    return streak / 5 - 1;
}

bool ResultBoard::pointDifference(int entry, uint32_t t, int32_t& difference) const {
    if (entry < 0 || entry >= kEntries || t < kPointDifferenceMs) return false;
    const ResultEntry& e = table_.entries[entry];
    if (e.pointChange == e.resultValue) return false;
    difference = e.pointChange - e.resultValue;
    return true;
}

int ResultBoard::badgeFrame(int entry) const {
    if (entry < 0 || entry >= kEntries) return -1;
    const ResultEntry& e = table_.entries[entry];
    if (table_.teamMatch) {
        if (e.team < 1 || e.team > 3 || e.teamRank > 2) return -1;
        // Team 2 with team rank 1 gives 1 * 3 + 2 + 1 = 6.
        return (e.team - 1) * 3 + 2 + e.teamRank;
    }
    if (entry != local_ || e.rank >= kEntries) return -1;
    // Rank 3 gives frame 14.
    return 11 + e.rank;
}

int ResultBoard::streakFrame(int entry, int tick) const {
    if (entry < 0 || entry >= kEntries) return -1;
    // Ticks 0..3 give 0, ticks 4..7 give 1, and so on.
    const int blink = (tick / 4) % 2 != 0 ? 1 : 0;
    switch (table_.entries[entry].streakMark) {
        case 1:
            return 34 + blink;
        case 2:
            return 44 + blink;
        default:
            return -1;
    }
}

void ResultBoard::clockDigits(int (&digits)[4]) const {
    // 125 seconds give 2 minutes 5 seconds, which is digits 0, 2, 0, 5. The clamp to 5999 keeps
    // the minutes at two digits.
    const int64_t seconds = table_.seconds < 0 ? 0 : (table_.seconds > 5999 ? 5999 : table_.seconds);
    const int minutes = static_cast<int>(seconds / 60);
    const int rest = static_cast<int>(seconds % 60);
    digits[0] = minutes / 10;
    digits[1] = minutes % 10;
    digits[2] = rest / 10;
    digits[3] = rest % 10;
}

}  // namespace zembla
