// Every open room of the server, in the order they were opened. Each room
// has a stable id and, inside its channel, a number from 1 to 79 (the room
// list shows at most 79); a closed room's number goes to the next room of its
// channel, its id never.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rooms/Room.h"

namespace zembla {

class RoomTable {
  public:
    static constexpr int32_t kMaxNumber = 79;

    // The lowest number free in the channel, or 0 when all are taken.
    int32_t freeNumber(int16_t group, int16_t channel) const;
    // A new empty room with a fresh id and the given number; the reference
    // stays valid until the next open or close.
    Room& open(int16_t group, int16_t channel, int32_t number);
    void close(RoomId id);

    Room* byId(RoomId id);
    const Room* byId(RoomId id) const;
    Room* byNumber(int16_t group, int16_t channel, int32_t number);
    const Room* byNumber(int16_t group, int16_t channel, int32_t number) const;

    template <class F>
    void forChannel(int16_t group, int16_t channel, F&& f) const {
        for (const Room& r : rooms_)
            if (r.group == group && r.channel == channel) f(r);
    }
    template <class F>
    void forEach(F&& f) const {
        for (const Room& r : rooms_) f(r);
    }
    size_t size() const { return rooms_.size(); }

  private:
    std::vector<Room> rooms_;
    RoomId nextId_ = 1;
};

}  // namespace zembla
