// The server's bots (--bots N): players of its own, named, with records,
// characters and a skill, who keep a lone human company. When a human sits
// alone in a waiting room they log in to its channel one by one, a few
// seconds apart, and join it until it holds two or three people; each
// reports the room's pictures at once, follows the room's teams, chats now
// and then and plays the matches (BotMatchPlay). Between matches one leaves
// now and then, and all leave once no human is left; a bot out of a room
// logs off and is free again after a rest. They go through the same
// commands as human seats and have no connection. Every wait comes from the
// server's clock and its seeded random source, so the same seed and the
// same human inputs give the same bots.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/GameWorld.h"
#include "core/bots/BotMatchPlay.h"
#include "protocol/UserInfo.h"

namespace zembla {

class ServerBots {
  public:
    static constexpr int kMax = 40;
    // A lone human waits this long, at most, for his first bot.
    static constexpr std::chrono::milliseconds kFirstJoinMax{5000};

    // Makes `count` bots (at most kMax), all off line.
    void populate(GameWorld& world, int count);
    // Lets the bots act and brings them to lone humans; call it on every
    // turn of the server's loop (their clicks are timed to it).
    void tick(GameWorld& world);

    size_t size() const { return bots_.size(); }
    // How many are on line (in a room) now.
    int present() const;
    bool isBot(int16_t serial) const;
    // The match play of the bot on line with that serial, or null.
    const BotMatchPlay* playOf(int16_t serial) const;

  private:
    struct Bot {
        std::string userId;
        UserInfo info;  // his record, kept while he is off line
        BotMatchPlay play;
        int16_t serial = 0;  // 0 while off line
        SteadyTime nextAt{};
        SteadyTime freeAt{};   // off line: may join again from here
        bool inMatch = false;  // a match ran at his last look
    };
    // A room whose lone human waits for company, and when the next bot comes.
    struct Company {
        SteadyTime nextAt{};
        int people = 0;  // how many the room should hold
    };

    void watchRooms(GameWorld& world);
    bool wantsCompany(const GameWorld& world, const Room& room) const;
    // A free bot admitted by the channel logs in and joins the room.
    bool bringBot(GameWorld& world, const LiveChannel& channel, Room& room);
    void actInRoom(GameWorld& world, Bot& bot);
    void logOff(GameWorld& world, Bot& bot);

    std::vector<Bot> bots_;
    std::map<RoomId, Company> company_;
};

}  // namespace zembla
