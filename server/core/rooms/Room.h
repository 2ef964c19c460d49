// A room of a channel: its stable id, its displayed number, its record as
// the lists show it, six seats holding serials (0 = free) with each seat's
// team and picture count, the pictures the next match may use, and the user
// ids the operator kicked out (they may not come back). The master is the
// serial named in the record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/GameRecords.h"
#include "protocol/RoomRecords.h"

namespace zembla {

// Never reused while the server runs, so timers and matches can hold it
// after the room's number has gone to a newer room.
using RoomId = uint32_t;

struct Room {
    RoomId id = 0;
    int16_t group = 0;
    int16_t channel = 0;
    RoomInfo info;  // info.room is the number the lists show
    int16_t seats[kSeats] = {};
    uint8_t teams[kSeats] = {};       // 0 none, 1 to 3
    uint8_t downloaded[kSeats] = {};  // pictures the seat reports present
    PictureCatalogue catalogue;
    std::vector<std::string> banished;  // user ids kicked out of this room

    int32_t number() const { return info.room; }
    int16_t occupied() const;
    // The seat of a serial, or -1.
    int seatOf(int16_t serial) const;
    // The first free seat below the room's size, or -1.
    int freeSeat() const;
    std::span<const int16_t> seated() const { return seats; }
    // The record as others see it: the password never leaves the server.
    RoomInfo publicInfo() const;
    // Empties a seat and forgets its team and picture count.
    void vacate(int seat);
    bool isBanished(std::string_view userId) const;
};

}  // namespace zembla
