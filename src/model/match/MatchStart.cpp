/*
 * Takes the server's game start. check compares the start's ids with the seat table before it
 * validates the pictures, mismatchList formats both ids for each seat, and applyToSeats copies
 * accepted seat records into the players. teamOf settles a seat's team from two bytes.
 */
#include "model/match/MatchStart.h"

namespace zembla {

namespace {
bool isTeam(uint8_t v) {
    return v >= 1 && v <= 3;
}
}  // namespace

int MatchStart::teamOf(const SeatState& record) {
    // flag3 wins when it holds a team. With flag3 = 0 and team = 2 the result is 2; with both
    // outside 1..3 it is 0.
    if (isTeam(record.flag3)) return record.flag3;
    if (isTeam(record.team)) return record.team;
    return 0;
}

StartVerdict MatchStart::check(const GameStart& start, const SeatTable& seats) {
    for (int s = 0; s < kSeats; ++s) {
        const std::string_view id = start.userIds[s].view();
        // Empty ids in the start are skipped, so unused seats cannot cause a mismatch.
        if (id.empty()) continue;
        const int t = seats.toTableIndex(s);
        if (t < 0 || seats[t].user.userId.view() != id) return StartVerdict::IdMismatch;
    }
    // The id check comes first, so a start with wrong ids and bad pictures reports IdMismatch.
    return picturesValid(start) ? StartVerdict::Accepted : StartVerdict::BadPictures;
}

bool MatchStart::picturesValid(const GameStart& start) {
    if (start.pictureCount < 1 || start.pictureCount > kMaxPictures) return false;
    // Only the first pictureCount entries are checked, and each of their area bytes must be below
    // 10.
    for (int i = 0; i < start.pictureCount; ++i)
        for (uint8_t area : start.pictures[i].area)
            if (area >= 10) return false;
    return true;
}

std::string MatchStart::mismatchList(const GameStart& start, const SeatTable& seats) {
    std::string out;
    for (int s = 0; s < kSeats; ++s) {
        const int t = seats.toTableIndex(s);
        out += std::to_string(s) + ": ";
        // A seat with no table index leaves the held id blank.
        if (t >= 0) out += seats[t].user.userId.view();
        out += ", ";
        out += start.userIds[s].view();
        out += '\n';
    }
    return out;
}

void MatchStart::applyToSeats(const GameStart& start, SeatTable& seats) {
    for (int s = 0; s < kSeats; ++s) {
        const int t = seats.toTableIndex(s);
        if (t < 0) continue;
        Player& p = seats[t];
        // Game state is cleared for every mapped seat, including seats the start leaves empty, so
        // no flags carry over from the last match.
        p.clearGameState();
        if (start.userIds[s].empty()) continue;
        const SeatState& r = start.seats[s];
        p.participating = r.ready;
        p.playing = r.inGame;
        p.team = teamOf(r);
        p.gaugeBonus = r.startFlag;
        p.user.counter4 = start.counters[s];
    }
}

}  // namespace zembla
