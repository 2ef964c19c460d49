// SeatTable: the room's six seats. Table index 0 is always the local user; the
// other occupants follow in server seat order. The table keeps the local
// user's server seat (mySeat) and maps between the two numberings, finds seats
// by id or nickname and knows which seat holds the room master.
#pragma once

#include <string_view>

#include "model/room/Player.h"
#include "protocol/RoomRecords.h"

namespace zembla {

class SeatTable {
  public:
    static constexpr int kSize = kSeats;

    SeatTable();

    // Server seat s to table index: s + 1 below mySeat, 0 at mySeat, s above;
    // -1 for a seat outside 0..5.
    static int toTableIndex(int serverSeat, int mySeat);
    // Table index t to server seat: mySeat for 0, t - 1 up to mySeat, t above;
    // -1 for an index outside 0..5.
    static int toServerSeat(int tableIndex, int mySeat);
    int toTableIndex(int serverSeat) const { return toTableIndex(serverSeat, mySeat_); }
    int toServerSeat(int tableIndex) const { return toServerSeat(tableIndex, mySeat_); }

    int mySeat() const { return mySeat_; }
    // The local user's server seat, 0..5 (other values are refused).
    bool setMySeat(int serverSeat);

    Player& operator[](int tableIndex) { return players_[tableIndex]; }
    const Player& operator[](int tableIndex) const { return players_[tableIndex]; }
    Player& me() { return players_[0]; }
    const Player& me() const { return players_[0]; }

    // The first table index whose non-empty id (nickname) equals the key
    // byte for byte, or -1; an empty key gives -1. Keys are the stored bytes.
    int findById(std::string_view id) const;
    int findByNickname(std::string_view nickname) const;

    int occupiedCount() const;
    // Number of occupied seats in each team 0..3.
    void countTeams(int (&perTeam)[4]) const;

    // Empties one seat; the master mark goes with it.
    void clearSeat(int tableIndex);
    // Empties seats 1..5 (the local seat keeps its user).
    void clearOthers();
    // Empties all six seats and forgets the master.
    void clearAll();

    // The table index of the room master, or -1 when unknown.
    int masterIndex() const { return masterIndex_; }
    bool iAmMaster() const { return masterIndex_ == 0; }
    // Marks the seat holding this id as the master's; -1 (nothing changed)
    // when no seat holds it or the id is empty.
    int setMaster(std::string_view id);

  private:
    int findBy(std::string_view key, bool byNickname) const;

    Player players_[kSize];
    int mySeat_ = 0;
    int masterIndex_ = -1;
};

}  // namespace zembla
