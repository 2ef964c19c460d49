// MatchStart: how the client takes the server's game start. The ids of the
// start must match the seat table (a start for other players is refused and
// the client leaves the room); a start with no pictures, more than ten, or a
// picture using an area outside 0..9 is refused the same way. An accepted
// start copies each seat's record into the seat table.
//
// The team of a seat record: servers differ on its byte. One family puts it
// in byte 2 (after participating and playing), the other in byte 3 (after a
// third flag). The client takes byte 2 when it holds a team 1..3, otherwise
// byte 3 when that holds one, otherwise no team; the local server writes the
// team into both bytes, so either kind of client reads it.
#pragma once

#include <string>

#include "model/room/SeatTable.h"
#include "protocol/RoomRecords.h"

namespace zembla {

enum class StartVerdict { Accepted, IdMismatch, BadPictures };

class MatchStart {
  public:
    static int teamOf(const SeatState& record);

    // An id of the start that is not empty and differs from the id held at
    // the seat's table index refuses the start, then the picture list.
    static StartVerdict check(const GameStart& start, const SeatTable& seats);
    static bool picturesValid(const GameStart& start);
    // One line "s: held id, start id\n" per server seat 0..5, as stored.
    static std::string mismatchList(const GameStart& start, const SeatTable& seats);

    // Every seat's game state is cleared; a seat named in the start takes its
    // participating, playing, team and gauge bonus flags, and its counter
    // goes into the occupant's fourth account counter.
    static void applyToSeats(const GameStart& start, SeatTable& seats);
};

}  // namespace zembla
