/*
 * Holds a received result table until apply copies it onto the seats and the board, so receive
 * must come before apply. receive and clear both hide the board again until the next apply.
 */
#include "model/results/MatchResults.h"

namespace zembla {

void MatchResults::receive(const ResultTable& table) {
    clear();
    received_ = table;
    pending_ = true;
}

void MatchResults::applyEntry(const ResultEntry& e, Player& p) {
    p.user.wins = e.recordA;
    p.user.losses = e.recordB;
    // Adding as unsigned wraps modulo 2^32 instead of overflowing signed arithmetic.
    p.user.points =
        static_cast<int32_t>(static_cast<uint32_t>(p.user.points) + static_cast<uint32_t>(e.pointChange));
    p.pointDelta = e.pointChange;
    p.rank = e.rank;
    p.matchScore = e.score;
    p.resultValue = e.resultValue;
    p.resultFlag = e.streakMark;
    p.playing = 0;
    p.finished = 1;
}

bool MatchResults::apply(SeatTable& seats, uint32_t nowMs) {
    pending_ = false;
    board_.prepare(received_, seats.me().user.userId.view());
    for (const ResultEntry& e : received_.entries) {
        if (e.userId.empty()) continue;
        const int t = seats.findById(e.userId.view());
        if (t >= 0) applyEntry(e, seats[t]);
    }
    seats.me().finished = 1;
    shown_ = true;
    shownAtMs_ = nowMs;
    // Bumped once per apply, so each shown board gets a new generation.
    ++generation_;
    return board_.localWon();
}

void MatchResults::clear() {
    received_ = ResultTable{};
    board_.prepare(received_, {});
    pending_ = false;
    shown_ = false;
}

}  // namespace zembla
