#include "model/results/ResultBoard.h"

namespace zembla {

void ResultBoard::prepare(const ResultTable& table, std::string_view myId) {
    table_ = table;
    local_ = -1;
    streak_ = 0;
    for (int i = 0; i < kEntries; ++i) {
        const ResultEntry& e = table_.entries[i];
        gauges_[i] = LevelGauge{};
        if (e.userId.empty()) continue;
        gauges_[i].start(e.pointsBefore, e.pointChange);
        if (local_ < 0 && !myId.empty() && e.userId.view() == myId) {
            local_ = i;
            streak_ = e.rank == 0 ? e.consecutiveWins : 0;
        }
    }
}

int ResultBoard::rowOrder(int (&rows)[kEntries]) const {
    int n = 0;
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

}  // namespace zembla
