// The lobby's residents: users of the server's own, named, with records and
// characters, who live in the lobbies so that a lone player sees a living
// lobby. Each acts now and then on the server's clock and seeded random
// source: says a line from a small phrase list, opens or joins a room and
// later leaves it, goes away and comes back. In a room he reports the room's
// pictures at once, starts the match as its master when a human sits with
// him, and plays the matches as the bots do (BotMatchPlay). They act through the same
// commands as real users and have no connection; what is sent to them goes
// nowhere, but a whisper is answered. With the same seed, the same clock readings and the same other
// traffic, they do the same things. An invitation is answered 2 to 6
// seconds after it came: two in three join the room, the others decline with
// a short line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameWorld.h"
#include "core/bots/BotMatchPlay.h"
#include "protocol/UserInfo.h"

namespace zembla {

class LobbyResidents {
  public:
    static constexpr int kMax = 40;

    // Makes `count` residents (at most kMax) and brings each into the lobby of
    // his home channel: the first channel of game server 1 or 2, in turn,
    // that admits his level.
    void populate(GameWorld& world, int count);
    // Every resident whose time has come acts once.
    void tick(GameWorld& world);
    // Residents seated in a running match click when their time has come;
    // call it on every turn of the server's loop.
    void playMatches(GameWorld& world);

    size_t size() const { return residents_.size(); }
    // How many are online now.
    int present() const;

  private:
    struct Resident {
        std::string userId;
        UserInfo info;  // the record he arrives with
        int server = 0;
        int16_t group = -1;
        int16_t channel = -1;
        int16_t serial = 0;  // 0 while away
        SteadyTime nextAt{};
        BotMatchPlay play;
    };

    void answerWhisper(GameWorld& world, Resident& r);
    // Answers the oldest invitation whose time has come: joins the room (two
    // in three, when he waits in the lobby) or declines with a short line.
    void answerInvitation(GameWorld& world, Resident& r);
    // Each returns how long until the resident acts again.
    std::chrono::milliseconds arrive(GameWorld& world, Resident& r);
    std::chrono::milliseconds goAway(GameWorld& world, Resident& r);
    std::chrono::milliseconds actInLobby(GameWorld& world, Resident& r);
    std::chrono::milliseconds actInRoom(GameWorld& world, Resident& r);
    std::chrono::milliseconds takeASeat(GameWorld& world, Resident& r);

    std::vector<Resident> residents_;
};

}  // namespace zembla
