// MatchResults: the result of the last match from its arrival to the end of
// the match. The table waits (pending) until the play screen's tick applies
// it — not while a clear or perfect banner runs — then the board is prepared
// from it, every seat named in it takes its numbers, and the board shows
// from that moment. The match's end clears it.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/results/ResultBoard.h"
#include "model/room/SeatTable.h"
#include "protocol/GameRecords.h"

namespace zembla {

class MatchResults {
  public:
    // MSG_GAME_RESULT: the previous result is dropped, this one waits.
    void receive(const ResultTable& table);
    bool pending() const { return pending_; }

    // Prepares the board for the local id and applies every entry whose id
    // sits in the table: wins and losses from the record counts, the point
    // change added to the points, rank, score, points shown and streak mark
    // kept, the seat no longer playing but finished. The local seat is
    // finished in any case. Returns whether the local user won.
    bool apply(SeatTable& seats, uint32_t nowMs);
    // Applies one entry to one seat (the rule above).
    static void applyEntry(const ResultEntry& e, Player& p);

    bool shown() const { return shown_; }
    uint32_t shownAtMs() const { return shownAtMs_; }
    // Counts the boards shown, so a drawing that caches a board's texts
    // knows when they are stale.
    uint32_t generation() const { return generation_; }
    const ResultBoard& board() const { return board_; }
    ResultBoard& board() { return board_; }

    void clear();

  private:
    ResultTable received_;
    ResultBoard board_;
    bool pending_ = false;
    bool shown_ = false;
    uint32_t shownAtMs_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace zembla
