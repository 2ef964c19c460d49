// A game world without sockets for the lobby's tests: the built-in channels,
// a recording outbox, a manual clock and a seeded random source, and users
// who log in through the lobby's own commands.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "RecordingOutbox.h"
#include "core/GameWorld.h"
#include "core/lobby/LobbyCommands.h"

namespace zembla::test {

class LobbyWorld {
  public:
    explicit LobbyWorld(uint64_t seed = 42) : random_(seed) {}

    // A connected user in the lobby of group 1, channel `channel` (1..3 on
    // game server 1); his serial.
    int16_t arrive(const std::string& id, int16_t channel = 1, const std::string& nickname = "") {
        int64_t account = nextAccount_++;
        OnlineUser* u = users.add(account, id, 0, static_cast<int>(account));
        u->info.serial = u->serial;
        u->info.userId.setBytes(id);
        u->info.nickname.set(nickname.empty() ? id : nickname);
        EnterChannel enter(u->serial, 1, channel);
        EXPECT_TRUE(runCommand(enter, world).ok) << id;
        return u->serial;
    }
    OnlineUser& user(int16_t serial) { return *users.bySerial(serial); }

    template <class Command>
    CommandResult run(Command command) {
        return runCommand(command, world);
    }

    ChannelLayout layout = ChannelLayout::defaults();
    ChannelRoster roster{layout};
    UserDirectory users;
    RoomTable rooms;
    RecordingOutbox out;
    ManualServerClock clock;

  private:
    SeededRandom random_;
    int64_t nextAccount_ = 1;

  public:
    GameWorld world{roster, users, rooms, out, clock, random_};
};

}  // namespace zembla::test
