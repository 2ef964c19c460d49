/*
 * Keeps open rooms in a vector searched linearly; ids come from a counter that is never reused,
 * and room numbers are found per channel by scanning 1 to kMaxNumber.
 */
#include "core/rooms/RoomTable.h"

namespace zembla {

int32_t RoomTable::freeNumber(int16_t group, int16_t channel) const {
    // With rooms 1, 2 and 4 open in the channel this returns 3; each candidate is a full scan of
    // the vector.
    for (int32_t n = 1; n <= kMaxNumber; ++n)
        if (!byNumber(group, channel, n)) return n;
    return 0;
}

Room& RoomTable::open(int16_t group, int16_t channel, int32_t number) {
    // emplace_back can reallocate, which invalidates references and pointers to other rooms taken
    // earlier.
    Room& room = rooms_.emplace_back();
    room.id = nextId_++;
    room.group = group;
    room.channel = channel;
    room.info.room = number;
    return room;
}

void RoomTable::close(RoomId id) {
    // Removes every room with that id and does nothing for an unknown id; later rooms shift, so
    // pointers from byId or byNumber go stale.
    std::erase_if(rooms_, [id](const Room& r) { return r.id == id; });
}

Room* RoomTable::byId(RoomId id) {
    // The non-const lookups delegate to the const ones so each search is written once.
    return const_cast<Room*>(static_cast<const RoomTable*>(this)->byId(id));
}

const Room* RoomTable::byId(RoomId id) const {
    for (const Room& r : rooms_)
        if (r.id == id) return &r;
    return nullptr;
}

Room* RoomTable::byNumber(int16_t group, int16_t channel, int32_t number) {
    return const_cast<Room*>(static_cast<const RoomTable*>(this)->byNumber(group, channel, number));
}

const Room* RoomTable::byNumber(int16_t group, int16_t channel, int32_t number) const {
    for (const Room& r : rooms_)
        if (r.group == group && r.channel == channel && r.info.room == number) return &r;
    return nullptr;
}

}  // namespace zembla
