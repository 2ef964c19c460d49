/*
 * Holds each room's running match by room id and the rooms still showing a result, and drives both
 * from the world's clock. tick advances items, ends matches whose time is up or whose room is
 * gone, and reopens rooms whose result display has run out. end scores a match, sends
 * MSG_GAME_RESULT to the room, stores every scored record and starts the show time; reopen then
 * sends MSG_GAME_END and clears playing and the teams. Records are read through recordOf and
 * written through store, and streaks_ holds the streaks of players without an account.
 */
#include "core/match/MatchTable.h"

#include <vector>

#include "core/AccountRepository.h"
#include "core/GameWorld.h"
#include "core/ServerLog.h"
#include "core/match/ItemEvents.h"
#include "core/rooms/RoomCommands.h"
#include "core/shop/OwnedItems.h"
#include "core/shop/ShopCatalogue.h"

namespace zembla {

RoomMatch* MatchTable::find(RoomId room) {
    auto it = matches_.find(room);
    return it == matches_.end() ? nullptr : &it->second;
}

const RoomMatch* MatchTable::find(RoomId room) const {
    auto it = matches_.find(room);
    return it == matches_.end() ? nullptr : &it->second;
}

RoomMatch& MatchTable::open(RoomId room) {
    // Opening a room that already has a match replaces that match with a fresh one.
    RoomMatch& m = matches_[room];
    m = RoomMatch{};
    m.room = room;
    return m;
}

PlayerRecord MatchTable::recordOf(GameWorld& world, const OnlineUser& user) {
    PlayerRecord r{user.info.points, user.info.wins, user.info.losses, 0};
    Account account;
    // An account's stored streak comes first. The plus-point check compares item states against
    // the current wall time in seconds.
    if (user.account != 0 && world.store && world.store->find(user.userId, account)) {
        r.streak = account.streak;
        r.plusPoints = firstInState(world.store->items(user.account), kPlusPointItem, ItemStateKind::Running,
                                    world.clock.wallMs() / 1000) != nullptr;
    } else if (auto it = streaks_.find(user.userId); it != streaks_.end())
        r.streak = it->second;
    return r;
}

void MatchTable::store(GameWorld& world, OnlineUser& user, const PlayerRecord& r, int64_t money) {
    user.info.points = r.points;
    user.info.wins = r.wins;
    user.info.losses = r.losses;
    // Every user's streak is kept here, so a player without an account keeps his streak across
    // matches while the server runs.
    streaks_[user.userId] = r.streak;
    // The server's own players (no account) never touch a stored account
    // that happens to bear the same id.
    if (user.account != 0 && world.store &&
        !world.store->recordMatch(user.userId, {r.wins, r.losses, r.points, r.streak, money}))
        serverLog("the record of %s was not stored", user.userId.c_str());
}

void MatchTable::seatLeaving(GameWorld& world, RoomId room, int seat) {
    RoomMatch* m = find(room);
    if (!m || seat < 0 || seat >= kSeats || !m->seats[seat].present) return;
    OnlineUser* user = world.users.bySerial(m->seats[seat].serial);
    // The seat leaves the match even when its user is gone. The penalty is stored only when the
    // user is found, and it earns no money.
    m->leave(seat, world.clock.steadyNow());
    if (!user) return;
    store(world, *user, MatchScoring::departure(recordOf(world, *user)), 0);
    serverLog("game %d: %s left the match of room id %u", user->server + 1, user->userId.c_str(), room);
}

void MatchTable::settle(GameWorld& world, RoomId room) {
    if (!find(room)) return;
    // With the room gone, the match is dropped without a result.
    if (!world.rooms.byId(room)) {
        matches_.erase(room);
        return;
    }
    endIfOver(world, room);
}

void MatchTable::endIfOver(GameWorld& world, RoomId room) {
    RoomMatch* m = find(room);
    if (m && m->over()) end(world, room);
}

void MatchTable::tick(GameWorld& world) {
    SteadyTime now = world.clock.steadyNow();
    for (auto& [id, m] : matches_)
        if (const Room* room = world.rooms.byId(id)) ItemEvents::tick(world, *room, m);
    // Ids are collected first because end and reopen erase from the maps being walked, which would
    // invalidate the loop iterators.
    std::vector<RoomId> due;
    for (auto& [id, m] : matches_)
        if (m.timeUp(now) || !world.rooms.byId(id)) due.push_back(id);
    for (RoomId id : due) end(world, id);
    due.clear();
    for (auto& [id, at] : showing_)
        if (now >= at || !world.rooms.byId(id)) due.push_back(id);
    for (RoomId id : due) reopen(world, id);
}

void MatchTable::reopen(GameWorld& world, RoomId id) {
    showing_.erase(id);
    Room* room = world.rooms.byId(id);
    if (!room) return;
    MsgGameEnd over;
    over.room = room->info.room;
    world.toRoom(*room, over);
    room->info.playing = 0;
    for (uint8_t& team : room->teams) team = 0;  // the clients clear their teams at the end
    announceRoomUpdate(world, *room);
}

void MatchTable::end(GameWorld& world, RoomId id) {
    auto it = matches_.find(id);
    if (it == matches_.end()) return;
    // The match is copied before erase destroys the map element.
    RoomMatch m = it->second;
    matches_.erase(it);
    Room* room = world.rooms.byId(id);
    if (!room) return;

    PlayerRecord before[kSeats];
    OnlineUser* users[kSeats] = {};
    for (int i = 0; i < kSeats; ++i) {
        const MatchSeat& s = m.seats[i];
        // Seats whose room seat now holds another serial keep a null user, so nothing is stored
        // for them below.
        if (!s.takesPart() || !s.present || room->seats[i] != s.serial) continue;
        users[i] = world.users.bySerial(s.serial);
        // A user who is no longer online is marked absent, so scoring treats him as departed:
        // ranked below the others and given no entry.
        if (!users[i]) m.seats[i].present = false;
        if (users[i]) before[i] = recordOf(world, *users[i]);
    }
    MatchOutcome outcome = MatchScoring::score(m, before, world.clock.steadyNow());

    MsgGameResult result;
    result.table = outcome.table;
    world.toRoom(*room, result);
    for (int i = 0; i < kSeats; ++i) {
        if (!outcome.scored[i] || !users[i]) continue;
        // The money depends on whether this match added a win.
        store(world, *users[i], outcome.after[i], matchMoney(outcome.after[i].wins > before[i].wins));
        world.placeChanged(*users[i]);
    }
    // tick reopens the room once kResultShowTime has passed.
    showing_[id] = world.clock.steadyNow() + kResultShowTime;
    serverLog("room %d (id %u): match over after %d s", room->info.room, id, outcome.table.seconds);
}

}  // namespace zembla
