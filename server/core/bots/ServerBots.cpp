/*
 * Runs the pool of the server's bots. populate makes each bot's id, record and skill once, all off
 * line. Each turn, tick clears bots removed from the world and drives each online bot's match
 * play. It logs a bot off when its match has no human left, and between matches it lets the bot
 * act in its room every 2 to 6 s. watchRooms then brings free bots to rooms whose single human
 * wants company, and company_ carries each such room's target and next join time across turns. A
 * bot's serial is 0 exactly while it is off line, and freeAt makes it rest 20 to 60 s after
 * leaving.
 */
#include "core/bots/ServerBots.h"

#include <algorithm>

#include "core/bots/BotLines.h"
#include "core/bots/BotRoomRules.h"
#include "core/lobby/LobbyCommands.h"
#include "core/lobby/MadeUpUser.h"
#include "core/lobby/WorldChance.h"
#include "core/rooms/RoomCommands.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "model/results/LevelRule.h"

namespace zembla {

namespace {

using std::chrono::milliseconds;

using chance::between;
using chance::pick;

}  // namespace

void ServerBots::populate(GameWorld& world, int count) {
    count = std::clamp(count, 0, kMax);
    for (int i = 0; i < count; ++i) {
        // Bot i takes the i-th made-up name, so the same count and seed give the same cast.
        MadeUpUser u = makeUpUser(bots::kNames, i, world.random, {.maxGames = 300, .strongMaxPoints = 20000});
        Bot b;
        b.userId = std::move(u.userId);
        b.info = u.info;
        b.play = BotMatchPlay(BotSkill::draw(world.random));
        bots_.push_back(std::move(b));
    }
}

int ServerBots::present() const {
    return static_cast<int>(
        std::count_if(bots_.begin(), bots_.end(), [](const Bot& b) { return b.serial != 0; }));
}

bool ServerBots::isBot(int16_t serial) const {
    // Serial 0 marks an off-line bot, so it never matches a serial asked about.
    return serial != 0 &&
           std::any_of(bots_.begin(), bots_.end(), [&](const Bot& b) { return b.serial == serial; });
}

const BotMatchPlay* ServerBots::playOf(int16_t serial) const {
    for (const Bot& b : bots_)
        if (serial != 0 && b.serial == serial) return &b.play;
    return nullptr;
}

void ServerBots::tick(GameWorld& world) {
    if (bots_.empty()) return;
    SteadyTime now = world.clock.steadyNow();
    for (Bot& b : bots_) {
        if (!b.serial) continue;
        if (!world.users.bySerial(b.serial)) {  // taken out by the operator or a channel's end
            b.serial = 0;
            // b.info is not refreshed here, so the record stays as it was when the bot last went
            // online.
            b.freeAt = now + between(world, 20000, 60000);
            continue;
        }
        // play.tick tells whether a match is running for this bot; b.inMatch keeps that for the
        // next look between matches.
        bool inMatch = b.play.tick(world, b.serial);
        // A match whose last human has gone is left at once, so bots never play a match among
        // themselves.
        if (inMatch && !BotRoomRules::humansInRoomOf(world, b.serial)) {
            logOff(world, b);  // nobody to play with: out of the match and off line
            continue;
        }
        if (inMatch) {
            b.inMatch = true;
            continue;
        }
        // nextAt spaces the room actions, and each action sets it 2 to 6 s ahead.
        if (now >= b.nextAt) actInRoom(world, b);
    }
    watchRooms(world);
}

// In a waiting room: leaves when no human is left, sometimes after a match;
// otherwise keeps his pictures and team in order, starts the match as its
// master, and now and then says a line.
void ServerBots::actInRoom(GameWorld& world, Bot& b) {
    SteadyTime now = world.clock.steadyNow();
    const OnlineUser* me = world.users.bySerial(b.serial);
    // me cannot be null here, because tick checked this serial just before.
    const Room* room = me->place == Place::Room ? world.rooms.byId(me->roomId) : nullptr;
    bool afterMatch = b.inMatch;
    b.inMatch = false;
    // The bot leaves when it is in no room or its room has no human. It also leaves one time in
    // four right after a match; afterMatch was cleared above, so that draw happens once per match.
    if (!room || BotRoomRules::humansIn(world, *room) == 0 || (afterMatch && world.random.chance(1, 4))) {
        logOff(world, b);
        return;
    }
    BotRoomRules::reportPictures(world, b.serial);
    BotRoomRules::followTeams(world, b.serial);
    // Right after a match, half the time the bot says an after-match line and does not try to
    // start this turn. Otherwise it tries to start, and when no start happens, it speaks a waiting
    // line one time in eight.
    if (afterMatch && world.random.chance(1, 2)) {
        SendRoomChat chat(b.serial, pick(world, bots::kAfterLines));
        runCommand(chat, world);
    } else if (!BotRoomRules::startIfReady(world, b.serial) && world.random.chance(1, 8)) {
        SendRoomChat chat(b.serial, pick(world, bots::kRoomLines));
        runCommand(chat, world);
    }
    b.nextAt = now + between(world, 2000, 6000);
}

// Out of the room and the channel, and off line, as a lost connection.
void ServerBots::logOff(GameWorld& world, Bot& b) {
    if (OnlineUser* u = world.users.bySerial(b.serial)) {
        b.info = u->info;  // keeps what his matches earned him
        LeaveChannel leave(b.serial);
        runCommand(leave, world);
        world.users.remove(b.serial);
    }
    // These reset even when the user was already gone, so the bot ends off line and resting either
    // way.
    b.serial = 0;
    b.inMatch = false;
    b.freeAt = world.clock.steadyNow() + between(world, 20000, 60000);
}

// A waiting, open room with a free seat whose only human is alone or
// already has some of the bots' company, short of the number wanted.
bool ServerBots::wantsCompany(const GameWorld& world, const Room& room) const {
    if (room.info.playing || room.info.secret || room.freeSeat() < 0) return false;
    // Exactly one human is required; a room with two or more humans gets no bots.
    if (BotRoomRules::humansIn(world, room) != 1) return false;
    auto it = company_.find(room.id);
    int people = room.occupied();
    // A room seen for the first time must hold only its human. For a tracked room with target 3,
    // two occupants still want one more, and three stop it.
    return it == company_.end() ? people == 1 : people < it->second.people;
}

void ServerBots::watchRooms(GameWorld& world) {
    SteadyTime now = world.clock.steadyNow();
    // still holds only the rooms that want company on this turn. A room that fills, starts playing
    // or loses its human drops out of company_.
    std::map<RoomId, Company> still;
    for (const LiveChannel& channel : world.roster.channels()) {
        std::vector<RoomId> ids;
        // Ids are collected first, and bots join only after the walk over the channel's rooms has
        // ended.
        world.rooms.forChannel(channel.config.group, channel.config.number, [&](const Room& room) {
            if (wantsCompany(world, room)) ids.push_back(room.id);
        });
        for (RoomId id : ids) {
            Room& room = *world.rooms.byId(id);
            auto it = company_.find(id);
            Company c;
            if (it != company_.end()) {
                c = it->second;
            } else {
                // The target is a draw of 2 or 3 people, capped at the room's maxPlayers; for
                // example, maxPlayers 2 with a draw of 3 gives 2.
                c.people = std::min<int>(room.info.maxPlayers, world.random.between(2, 3));
                // The first bot comes between 1.5 s and kFirstJoinMax after the room is first
                // seen.
                c.nextAt = now + between(world, 1500, static_cast<int>(kFirstJoinMax.count()));
            }
            if (now >= c.nextAt) {
                if (!bringBot(world, channel, room)) continue;  // none free: asked again on the next turn
                // Each further bot follows 1.5 to 4 s after the last one.
                c.nextAt = now + between(world, 1500, 4000);
            }
            // The entry is kept even if no bot came, so the target and wait carry over to the next
            // turn.
            still[id] = c;
        }
    }
    company_ = std::move(still);
}

bool ServerBots::bringBot(GameWorld& world, const LiveChannel& channel, Room& room) {
    SteadyTime now = world.clock.steadyNow();
    for (Bot& b : bots_) {
        // Bots that are online, still resting, or whose user id is already in use are skipped.
        if (b.serial || now < b.freeAt || world.users.byUserId(b.userId)) continue;
        // The channel must admit the bot at the level given by his kept points.
        if (ChannelRoster::admission(&channel, LevelRule::levelOf(b.info.points), 0) != kEntryOk) continue;
        OnlineUser* u = world.users.add(0, b.userId, channel.server, -1);
        // A failed add ends the search for this turn instead of trying other bots.
        if (!u) return false;
        u->resident = true;
        u->info = b.info;
        u->info.serial = u->serial;
        b.serial = u->serial;
        EnterChannel enter(b.serial, channel.config.group, channel.config.number);
        MsgRoomJoin request;
        request.room = room.info.room;
        request.serial = b.serial;
        request.userId = b.info.userId;
        JoinRoom join(b.serial, request);
        // JoinRoom runs only if the entry succeeded. On either failure the bot is logged off,
        // which puts it to rest again, and the next free bot is tried.
        if (!runCommand(enter, world).ok || !runCommand(join, world).ok) {
            logOff(world, b);
            continue;
        }
        BotRoomRules::reportPictures(world, b.serial);
        BotRoomRules::followTeams(world, b.serial);
        b.nextAt = now + between(world, 2000, 6000);
        return true;
    }
    return false;
}

}  // namespace zembla
