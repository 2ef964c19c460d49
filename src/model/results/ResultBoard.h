// ResultBoard: the rules of the result board that are not drawing — the
// order of its rows, the local user's win and streak, the straight-win scene,
// and the level gauge of each entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/results/LevelGauge.h"
#include "protocol/GameRecords.h"

namespace zembla {

class ResultBoard {
  public:
    static constexpr int kEntries = 6;
    static constexpr uint32_t kPointDifferenceMs = 2700;
    static constexpr uint32_t kStraightWinMs = 3000;

    // Takes a new table: the local entry's streak and every entry's gauge.
    void prepare(const ResultTable& table, std::string_view myId);
    const ResultTable& table() const { return table_; }

    // Entries with an id, by rank 0..5 and, within a rank, in entry order.
    // Returns the number of rows; rows[i] is the entry of row i.
    int rowOrder(int (&rows)[kEntries]) const;
    // The local entry, or -1.
    int localEntry() const { return local_; }
    // The local user won: in a team match his team's rank is 0, otherwise
    // his own rank. False without a local entry.
    bool localWon() const;
    // Consecutive wins of the local entry, 0 when its rank is not 0.
    int localStreak() const { return streak_; }
    // The straight-win scene for a streak of 5, 10, .. 30 (0..5), else -1.
    static int straightWinScene(int streak);
    // From 2.7 s on, the difference of point change and the points shown,
    // when they differ; false otherwise.
    bool pointDifference(int entry, uint32_t t, int32_t& difference) const;

    // The badge of a row ("Result.spr" frame): in a team match every row
    // shows its team and team rank, (team - 1) x 3 + 2 + team rank; in an
    // individual match only the local row shows its rank, 11 + rank. -1 when
    // there is none or the entry's team (1..3) or rank (0..2 in a team,
    // 0..5 alone) lies outside the frames.
    int badgeFrame(int entry) const;
    // The streak mark of an entry at a logic tick: frames 34/35 for mark 1,
    // 44/45 for mark 2, alternating every four ticks; -1 for no mark.
    int streakFrame(int entry, int tick) const;
    // The match time as the four digits of mm:ss, at most 99:59.
    void clockDigits(int (&digits)[4]) const;

    LevelGauge& gauge(int entry) { return gauges_[entry]; }

  private:
    ResultTable table_;
    LevelGauge gauges_[kEntries];
    int local_ = -1;
    int streak_ = 0;
};

}  // namespace zembla
