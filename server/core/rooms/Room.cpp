/*
 * Seat lookups and small edits of one room's record, working on the serials held in its seats.
 */
#include "core/rooms/Room.h"

#include <algorithm>

namespace zembla {

int16_t Room::occupied() const {
    int16_t n = 0;
    for (int16_t s : seats) n += s != 0 ? 1 : 0;
    return n;
}

int Room::seatOf(int16_t serial) const {
    for (int s = 0; s < kSeats; ++s)
        if (serial != 0 && seats[s] == serial) return s;
    return -1;
}

int Room::freeSeat() const {
    // The room's size bounds the search: maxPlayers 4 offers only seats 0 to 3, and a size of 0 or
    // below offers none.
    int size = std::clamp<int>(info.maxPlayers, 0, kSeats);
    for (int s = 0; s < size; ++s)
        if (seats[s] == 0) return s;
    return -1;
}

RoomInfo Room::publicInfo() const {
    RoomInfo out = info;
    out.password = {};
    return out;
}

void Room::vacate(int seat) {
    // Leaves the players count and the master untouched; callers recount with occupied.
    seats[seat] = 0;
    teams[seat] = 0;
    downloaded[seat] = 0;
}

bool Room::isBanished(std::string_view userId) const {
    return std::find(banished.begin(), banished.end(), userId) != banished.end();
}

}  // namespace zembla
