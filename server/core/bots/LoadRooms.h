// Rooms that play for a load test (--load-rooms N): at start the server
// fills N rooms of six players of its own on the channels of game server 1,
// the first channels first, as many as their capacity and levels admit. The
// players are the bots' kind (a user without a connection, marked as the
// server's own) and play through the same match play (BotMatchPlay) and
// picture reports (BotRoomRules); unlike the bots they need no human and never
// leave. A room's master starts a new match a few seconds after each end, so
// the rooms play back to back. Every wait comes from the server's clock and
// its seeded random source.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/GameWorld.h"
#include "core/bots/BotMatchPlay.h"

namespace zembla {

class LoadRooms {
  public:
    // The most rooms the option asks for.
    static constexpr int kMax = 200;

    // Fills up to `count` rooms (at most kMax) and starts their matches;
    // returns how many were filled.
    int fill(GameWorld& world, int count);
    // Lets the players click and starts the next match of a room that waits;
    // call it on every turn of the server's loop.
    void tick(GameWorld& world);

    int rooms() const { return static_cast<int>(rooms_.size()); }
    // How many of the rooms play a match now.
    int playing(const GameWorld& world) const;
    // The room ids, in order of filling.
    std::vector<RoomId> roomIds() const;

  private:
    struct Player {
        int16_t serial = 0;
        BotMatchPlay play;
    };
    struct LoadRoom {
        RoomId id = 0;
        std::array<Player, kSeats> players;
        bool restarting = false;  // waits for startAt
        SteadyTime startAt{};
    };

    // The first channel of game server 1 with room for six who all may enter.
    const LiveChannel* channelFor(const GameWorld& world, const std::array<UserInfo, kSeats>& people) const;
    bool fillOne(GameWorld& world, int index);
    bool start(GameWorld& world, LoadRoom& room);

    std::vector<LoadRoom> rooms_;
};

}  // namespace zembla
