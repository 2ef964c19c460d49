/*
 * Holds the six Player slots, slot 0 being the local user, and translates between server seats and
 * table indices relative to the stored local server seat. Searches scan the slots in index order
 * by id or nickname. The master is kept as a table index: setMaster fills it from an id, and
 * emptying its seat resets it.
 */
#include "model/room/SeatTable.h"

namespace zembla {

namespace {
bool validSeat(int n) {
    return n >= 0 && n < SeatTable::kSize;
}
}  // namespace

SeatTable::SeatTable() {
    // Each Player carries its own table index, set once here.
    for (int t = 0; t < kSize; ++t) players_[t].tableIndex = t;
}

// With mySeat 2, server seats 0 and 1 move up to indices 1 and 2, seat 2 becomes index 0, and
// seats 3..5 keep their numbers; toServerSeat undoes exactly this.
int SeatTable::toTableIndex(int serverSeat, int mySeat) {
    if (!validSeat(serverSeat)) return -1;
    if (serverSeat < mySeat) return serverSeat + 1;
    if (serverSeat == mySeat) return 0;
    return serverSeat;
}

int SeatTable::toServerSeat(int tableIndex, int mySeat) {
    if (!validSeat(tableIndex)) return -1;
    if (tableIndex == 0) return mySeat;
    if (tableIndex <= mySeat) return tableIndex - 1;
    return tableIndex;
}

bool SeatTable::setMySeat(int serverSeat) {
    if (!validSeat(serverSeat)) return false;
    mySeat_ = serverSeat;
    return true;
}

int SeatTable::findBy(std::string_view key, bool byNickname) const {
    if (key.empty()) return -1;
    for (int t = 0; t < kSize; ++t) {
        const UserInfo& u = players_[t].user;
        std::string_view held = byNickname ? u.nickname.view() : u.userId.view();
        // An empty stored value never matches, so vacant seats cannot be found; the lowest
        // matching index wins.
        if (!held.empty() && held == key) return t;
    }
    return -1;
}

int SeatTable::findById(std::string_view id) const {
    return findBy(id, false);
}

int SeatTable::findByNickname(std::string_view nickname) const {
    return findBy(nickname, true);
}

int SeatTable::occupiedCount() const {
    int n = 0;
    for (const Player& p : players_) n += p.occupied() ? 1 : 0;
    return n;
}

void SeatTable::countTeams(int (&perTeam)[4]) const {
    for (int& c : perTeam) c = 0;
    for (const Player& p : players_) {
        if (p.occupied() && p.team >= 0 && p.team < 4) ++perTeam[p.team];
    }
}

void SeatTable::clearSeat(int tableIndex) {
    if (!validSeat(tableIndex)) return;
    players_[tableIndex].vacate();
    // The master mark follows the seat, so clearOthers also drops it when the master sat in seats
    // 1..5.
    if (masterIndex_ == tableIndex) masterIndex_ = -1;
}

void SeatTable::clearOthers() {
    for (int t = 1; t < kSize; ++t) clearSeat(t);
}

void SeatTable::clearAll() {
    for (int t = 0; t < kSize; ++t) players_[t].vacate();
    masterIndex_ = -1;
}

int SeatTable::setMaster(std::string_view id) {
    int t = findById(id);
    if (t >= 0) masterIndex_ = t;
    return t;
}

}  // namespace zembla
