/*
 * Builds and runs the load rooms. fill makes up one room's seats, picks a channel that can hold
 * and admit all of them, logs each seat in and seats it, then starts the first match. The first
 * seat creates the room as master and the rest join it. tick drives every seat's match play each
 * turn. When a room stops playing, tick starts the next match 2 to 5 s later and retries every 5 s
 * after a refusal. Rooms stay in rooms_ in filling order, and fill stops at the first room it
 * cannot place.
 */
#include "core/bots/LoadRooms.h"

#include <algorithm>

#include "core/bots/BotRoomRules.h"
#include "core/lobby/LobbyCommands.h"
#include "core/lobby/MadeUpUser.h"
#include "core/lobby/WorldChance.h"
#include "core/match/MatchCommands.h"
#include "core/rooms/RoomCommands.h"
#include "model/results/LevelRule.h"

namespace zembla {

namespace {

// "loadbot", "loadbot2", …: a cast of its own, apart from the bots' and the
// residents' names.
constexpr residents::Name kCast[] = {{"loadbot", "부하봇", 0}};

// A match of six pictures and the shortest time, so the rooms turn over.
RoomInfo loadRoomInfo() {
    RoomInfo info;
    info.title.set("부하 시험");
    info.maxPlayers = kSeats;
    info.pictures = 6;
    info.timeLimit = 0;
    return info;
}

}  // namespace

int LoadRooms::fill(GameWorld& world, int count) {
    // Negative counts become 0 and counts above kMax become kMax; the return is rooms(), the whole
    // of rooms_, not just the rooms this call added.
    count = std::clamp(count, 0, kMax);
    for (int i = 0; i < count; ++i)
        if (!fillOne(world, i)) break;
    return rooms();
}

const LiveChannel* LoadRooms::channelFor(const GameWorld& world,
                                         const std::array<UserInfo, kSeats>& people) const {
    for (const LiveChannel& channel : world.roster.channels()) {
        // Only channels whose server field is 0 and that are not under maintenance are considered.
        if (channel.server != 0 || channel.config.maintenance) continue;
        // Free places are capacity minus members; for example, capacity 100 with 98 members leaves
        // 2, and the channel is skipped if that is fewer than kSeats.
        if (channel.config.capacity - static_cast<int>(channel.members.size()) < kSeats) continue;
        // Each made-up user's level, derived from his points, must lie within the channel's
        // levels, bounds included; a single user outside them rejects the whole channel.
        bool admitted = std::all_of(people.begin(), people.end(), [&](const UserInfo& u) {
            int level = LevelRule::levelOf(u.points);
            return level >= channel.minLevel && level <= channel.maxLevel;
        });
        if (admitted) return &channel;
    }
    return nullptr;
}

bool LoadRooms::fillOne(GameWorld& world, int index) {
    std::array<MadeUpUser, kSeats> made;
    std::array<UserInfo, kSeats> infos;
    for (int s = 0; s < kSeats; ++s) {
        // index * kSeats + s gives each seat of each room its own cast number, so room 1's first
        // seat comes right after room 0's last.
        made[s] = makeUpUser(kCast, index * kSeats + s, world.random, {});
        infos[s] = made[s].info;
    }
    const LiveChannel* channel = channelFor(world, infos);
    // No user has been added yet, so returning false needs no undo.
    if (!channel) return false;
    const int16_t group = channel->config.group, number = channel->config.number;
    LoadRoom room;
    // A refusal halfway takes the ones already in out again, as a lost connection.
    auto undo = [&] {
        // Only seats that already got a serial were added; each one leaves its channel, which also
        // takes it out of its room, before its user is removed.
        for (const Player& p : room.players) {
            if (!p.serial) continue;
            LeaveChannel leave(p.serial);
            runCommand(leave, world);
            world.users.remove(p.serial);
        }
        return false;
    };
    for (int s = 0; s < kSeats; ++s) {
        // An online user already holding this id makes the whole room give up instead of seating a
        // second user under it.
        if (world.users.byUserId(made[s].userId)) return undo();
        OnlineUser* u = world.users.add(0, made[s].userId, channel->server, -1);
        if (!u) return undo();
        u->resident = true;
        u->info = made[s].info;
        // The record carries the serial the user list just handed out, so channel and room
        // messages name this seat.
        u->info.serial = u->serial;
        Player& p = room.players[s];
        p.serial = u->serial;
        p.play = BotMatchPlay(BotSkill::draw(world.random));
        EnterChannel enter(p.serial, group, number);
        if (!runCommand(enter, world).ok) return undo();
        // Seat 0 creates the room and so becomes its master; later seats join by the room number
        // the created room was given.
        if (s == 0) {
            CreateRoom create(p.serial, loadRoomInfo());
            if (!runCommand(create, world).ok) return undo();
            room.id = create.created();
        } else {
            MsgRoomJoin join;
            join.room = world.rooms.byId(room.id)->info.room;
            join.serial = p.serial;
            join.userId = u->info.userId;
            JoinRoom command(p.serial, join);
            if (!runCommand(command, world).ok) return undo();
        }
    }
    // The room is kept even if its first start is refused, because tick notices it waiting and
    // tries again.
    rooms_.push_back(room);
    start(world, rooms_.back());
    return true;
}

bool LoadRooms::start(GameWorld& world, LoadRoom& room) {
    Room* r = world.rooms.byId(room.id);
    if (!r) return false;
    // Every seat's picture count is brought to the room's before the master sends StartMatch.
    for (const Player& p : room.players) BotRoomRules::reportPictures(world, p.serial);
    StartMatch start(r->info.masterSerial);
    return runCommand(start, world).ok;
}

void LoadRooms::tick(GameWorld& world) {
    if (rooms_.empty()) return;
    SteadyTime now = world.clock.steadyNow();
    for (LoadRoom& room : rooms_) {
        // Match play ticks for every seat on each turn, whether or not a match runs.
        for (Player& p : room.players) p.play.tick(world, p.serial);
        const Room* r = world.rooms.byId(room.id);
        // A room missing from the world or still playing is skipped; restarting and startAt matter
        // only while a room waits.
        if (!r || r->info.playing) continue;
        // Waiting again after a match's end: the next one a few seconds later.
        if (!room.restarting) {
            room.restarting = true;
            room.startAt = now + chance::between(world, 2000, 5000);
        } else if (now >= room.startAt) {
            // A refused start (a seat gone, say) is tried again later.
            room.restarting = !start(world, room);
            // After a refusal, restarting stays true, so the retry comes 5 s later; after a
            // success it becomes false, and the wait starts afresh when that match ends.
            room.startAt = now + std::chrono::seconds(5);
        }
    }
}

int LoadRooms::playing(const GameWorld& world) const {
    return static_cast<int>(std::count_if(rooms_.begin(), rooms_.end(), [&](const LoadRoom& room) {
        // A room counts as playing only while world.matches holds a match under its id; with no
        // matches object, none count.
        return world.matches && world.matches->find(room.id) != nullptr;
    }));
}

std::vector<RoomId> LoadRooms::roomIds() const {
    std::vector<RoomId> ids;
    for (const LoadRoom& room : rooms_) ids.push_back(room.id);
    return ids;
}

}  // namespace zembla
