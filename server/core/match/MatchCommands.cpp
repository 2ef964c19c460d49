/*
 * Runs the in-match commands: starting a match, reporting a find or a miss, using the magic eye,
 * reserving a leave and finishing play. Each command resolves the sender through inMatch to his
 * user, room, seat and the room's open match, and playingSeat adds the check that a match runs and
 * his seat still plays. check only reads the world, while apply resolves again and dereferences
 * room and match without tests, relying on check having passed. StartMatch opens the RoomMatch
 * that the other commands update, and ReportFind and FinishPlay ask the registry to end it once it
 * is over.
 */
#include "core/match/MatchCommands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/AccountRepository.h"
#include "core/ServerLog.h"
#include "core/rooms/RoomCommands.h"
#include "core/shop/OwnedItems.h"
#include "model/items/ItemCatalogue.h"
#include "model/match/HintGauge.h"
#include "model/match/MatchLength.h"
#include "model/room/StartRule.h"

namespace zembla {

// No user, a user not in a room, a missing room or no seat for this serial all give the empty
// result; callers test only s.user.
InMatch inMatch(const GameWorld& world, int16_t serial) {
    OnlineUser* user = world.users.bySerial(serial);
    Room* room = user && user->place == Place::Room ? world.rooms.byId(user->roomId) : nullptr;
    int seat = room ? room->seatOf(serial) : -1;
    if (seat < 0) return {};
    // A seated user may still have no match: there is no registry, or none is open for the room.
    RoomMatch* match = world.matches ? world.matches->find(room->id) : nullptr;
    return {user, room, match, seat};
}

// The refusals come in order: not in a room, then no match, then a seat that no longer plays.
CommandResult playingSeat(const GameWorld& world, int16_t serial) {
    InMatch s = inMatch(world, serial);
    if (!s.user) return CommandResult::refused(kMatchNotInRoom);
    if (!s.match) return CommandResult::refused(kMatchNoMatch);
    if (!s.match->playing(s.seat)) return CommandResult::refused(kMatchNotPlaying);
    return CommandResult::accepted();
}

namespace {

// The usable pictures among those the seats fetched: the first entries of
// the room's layout list, as many as the room plays (a client downloads no
// others), as indices into the list.
std::vector<int> usablePictures(const GameWorld& world, const Room& room) {
    std::vector<int> out;
    if (!world.matches) return out;
    // Taking the layout modulo kLayouts makes any layout value pick one of the catalogue's lists.
    const PictureRef* list = room.catalogue.lists[room.info.layout % kLayouts];
    // Only the first `pictures` entries are checked, capped at kMaxPictures; an entry counts when
    // its number is positive and the registry finds its orientation and number.
    const int fetched = std::min<int>(room.info.pictures, kMaxPictures);
    for (int i = 0; i < fetched; ++i)
        if (list[i].number > 0 && world.matches->pictures().find(list[i].orientation, list[i].number))
            out.push_back(i);
    return out;
}

// Draws `count` distinct values of 0..n-1 in random order.
std::vector<int> draw(SeededRandom& random, std::vector<int> pool, size_t count) {
    // A partial Fisher-Yates shuffle of the pool's values: with pool {0,1,2,3,4} and count 2,
    // position 0 swaps with any of the five, position 1 with any of positions 1..4, then the pool
    // is cut to 2. A count above the pool size keeps the whole pool, shuffled.
    for (size_t i = 0; i < count && i < pool.size(); ++i)
        std::swap(pool[i],
                  pool[i + static_cast<size_t>(random.below(static_cast<int32_t>(pool.size() - i)))]);
    pool.resize(std::min(count, pool.size()));
    return pool;
}

// Every occupied seat has a team: a team match; otherwise everyone plays
// on his own.
bool everyoneHasATeam(const Room& room) {
    for (int i = 0; i < kSeats; ++i)
        if (room.seats[i] != 0 && room.teams[i] == 0) return false;
    return true;
}

// A player plays with the faster hint gauge when his account owns a super
// magic eye with a use left; each match he starts with it spends one use.
// The server's own players have no account and play without.
bool takeFasterGauge(GameWorld& world, const OnlineUser& user) {
    // Short-circuits: without a store, or with account 0, nothing is spent and the seat plays
    // without the bonus; a use is spent with the wall clock in seconds.
    return world.store && user.account != 0 &&
           spendOneUse(*world.store, user.account, kSuperMagicEyeItem, world.clock.wallMs() / 1000);
}

}  // namespace

// --- StartMatch -------------------------------------------------------------

CommandResult StartMatch::check(const GameWorld& world) const {
    InMatch s = inMatch(world, serial_);
    if (!s.user) return CommandResult::refused(kMatchNotInRoom);
    const Room& room = *s.room;
    // Only the room's master may start; a running match, shown by the room's flag or by an open
    // RoomMatch, is refused too.
    if (room.info.masterSerial != serial_) return CommandResult::refused(kMatchNotMaster);
    if (room.info.playing || s.match) return CommandResult::refused(kMatchPlaying);
    int people = room.occupied();
    if (people < 2) return CommandResult::refused(kMatchTooFew);
    int perTeam[4] = {};
    for (int i = 0; i < kSeats; ++i) {
        if (room.seats[i] == 0) continue;
        // Each occupied seat must have fetched at least as many pictures as the room plays.
        if (room.downloaded[i] < room.info.pictures) return CommandResult::refused(kMatchNotReady);
        // Masking with 3 keeps any team value inside perTeam's four slots.
        ++perTeam[room.teams[i] & 3];
    }
    if (!StartRule::teamsOk(people, perTeam)) return CommandResult::refused(kMatchTeams);
    // This guarantees that apply finds at least pictureCount usable pictures, so chosen[p] and the
    // picture lookup for each chosen entry are valid there.
    if (usablePictures(world, room).size() < room.info.pictures)
        return CommandResult::refused(kMatchNoPictures);
    return CommandResult::accepted();
}

void StartMatch::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    Room& room = *s.room;
    SteadyTime now = world.clock.steadyNow();
    // The match is registered under the room's id before its seats are filled, so later commands
    // find it through inMatch.
    RoomMatch& m = world.matches->open(room.id);
    m.teamMatch = everyoneHasATeam(room);
    m.competitive = room.info.gameMode != 0;
    m.pictureCount = room.info.pictures;
    m.start = now;
    m.lengthMs = MatchLength::forTimeOption(room.info.timeLimit).matchMs;

    MsgGameStart start;
    GameStart& g = start.start;
    for (int i = 0; i < kSeats; ++i) {
        // A seat whose user is gone stays empty in both the match and the start message.
        const OnlineUser* u = room.seats[i] ? world.users.bySerial(room.seats[i]) : nullptr;
        if (!u) continue;
        MatchSeat& seat = m.seats[i];
        seat.serial = u->serial;
        seat.userId = u->info.userId;
        seat.nickname = u->info.nickname;
        seat.team = m.teamMatch ? room.teams[i] : 0;
        seat.present = seat.playing = true;
        seat.gaugeFrom = now;
        // Each seated account holding a use pays one at the start; the same flag reaches the
        // clients as startFlag.
        seat.gaugeBonus = takeFasterGauge(world, *u);
        seat.pointsBefore = u->info.points;
        g.userIds[i] = u->info.userId;
        SeatState& st = g.seats[i];
        st.ready = 1;          // takes part
        st.inGame = 1;         // plays
        st.flag3 = seat.team;  // the team is read from byte 2 by some clients, byte 3 by others
        st.team = seat.team;
        st.downloaded = room.downloaded[i];
        st.startFlag = seat.gaugeBonus ? 1 : 0;
        g.counters[i] = u->info.counter4;
    }

    const PictureRef* list = room.catalogue.lists[room.info.layout % kLayouts];
    std::vector<int> chosen =
        draw(world.random, usablePictures(world, room), static_cast<size_t>(m.pictureCount));
    // Each picture gets kDifferences distinct areas out of ten, each on a random side 0 or 1; the
    // picture file's entry for each drawn area is kept in m.areas.
    std::vector<int> allAreas{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    g.pictureCount = static_cast<uint8_t>(m.pictureCount);
    for (int p = 0; p < m.pictureCount; ++p) {
        const PictureRef& ref = list[chosen[static_cast<size_t>(p)]];
        PictureEntry& e = g.pictures[p];
        e.orientation = ref.orientation != 0 ? 1 : 0;
        e.number = ref.number;
        std::vector<int> areas = draw(world.random, allAreas, kDifferences);
        const PictureAreas* file = world.matches->pictures().find(ref.orientation, ref.number);
        for (int k = 0; k < kDifferences; ++k) {
            e.area[k] = static_cast<uint8_t>(areas[static_cast<size_t>(k)]);
            e.side[k] = static_cast<uint8_t>(world.random.below(2));
            m.areas[p][k] = file->areas[e.area[k]];
        }
        m.pictures[p] = e;
    }
    bool takesPart[kSeats] = {};
    for (int i = 0; i < kSeats; ++i) takesPart[i] = m.seats[i].takesPart();
    // The item state starts after the pictures are drawn and shares the same random source, so
    // this order of draws is what a seed replays.
    m.items.begin(room.info.itemMode == 0, room.info.timeLimit, now, takesPart, world.random);
    world.toRoom(room, start);
    room.info.playing = 1;
    announceRoomUpdate(world, room);
    // server counts from 0, so the log shows server 0 as game 1.
    serverLog("game %d: room %d (id %u) starts a %s%s match of %d pictures", s.user->server + 1,
              room.info.room, room.id, m.teamMatch ? "team " : "", m.competitive ? "competitive" : "normal",
              m.pictureCount);
}

void StartMatch::refuse(GameWorld& world, CommandResult result) const {
    const OnlineUser* u = world.users.bySerial(serial_);
    serverLog("start of %s refused (%d)", u ? u->userId.c_str() : "?", result.reason);
}

// --- ReportFind -------------------------------------------------------------

CommandResult ReportFind::check(const GameWorld& world) const {
    // playingSeat runs first, so the inMatch below is known to have a user, a room and a match.
    CommandResult r = playingSeat(world, serial_);
    if (!r.ok) return r;
    InMatch s = inMatch(world, serial_);
    FindCheck c = s.match->checkFind(s.seat, found_.picture, found_.difference, found_.x, found_.y);
    // Each FindCheck value other than Ok maps to its own code, counted up from kMatchFindBase.
    return c == FindCheck::Ok ? CommandResult::accepted()
                              : CommandResult::refused(kMatchFindBase + static_cast<int32_t>(c));
}

void ReportFind::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    // The outcome carries the counts the broadcast reports and whether the find cleared the
    // picture.
    FindOutcome o = s.match->applyFind(s.seat, found_.picture, found_.difference, world.clock.steadyNow());
    MsgFound b;
    b.room = static_cast<int16_t>(s.room->info.room);
    b.seat = static_cast<int16_t>(s.seat);
    b.userId = s.user->info.userId;
    b.picture = found_.picture;
    b.score = static_cast<uint8_t>(o.found);
    b.found = static_cast<uint8_t>(o.foundOnPicture);
    b.difference = found_.difference;
    b.x = found_.x;
    b.y = found_.y;
    world.toRoom(*s.room, b);
    if (o.pictureCleared) {
        MsgGameEvent event;
        event.userId = s.user->info.userId;
        world.toRoom(*s.room, event);
    }
    // endIfOver runs last, so the room gets the find, and the event for a cleared picture, before
    // the match can end.
    world.matches->endIfOver(world, s.room->id);
}

void ReportFind::refuse(GameWorld& world, CommandResult result) const {
    const OnlineUser* u = world.users.bySerial(serial_);
    serverLog("find of %s refused (%d): picture %d, difference %d at %d,%d", u ? u->userId.c_str() : "?",
              result.reason, found_.picture, found_.difference, found_.x, found_.y);
}

// --- ReportMiss -------------------------------------------------------------

CommandResult ReportMiss::check(const GameWorld& world) const {
    return playingSeat(world, serial_);
}

// A miss changes no match state, and only the sender gets the acknowledgement.
void ReportMiss::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    MsgMissAck ack;
    ack.room = s.room->info.room;
    ack.seat = s.seat;
    ack.userId = s.user->info.userId;
    world.outbox.toUser(serial_, ack);
}

// --- UseMagicEye ------------------------------------------------------------

CommandResult UseMagicEye::check(const GameWorld& world) const {
    CommandResult r = playingSeat(world, serial_);
    if (!r.ok) return r;
    InMatch s = inMatch(world, serial_);
    const MatchSeat& seat = s.match->seats[s.seat];
    // The gauge is full once fillTime has passed since gaugeFrom: with a 20 s fill time, a request
    // 15 s after gaugeFrom is refused and one 21 s after is accepted.
    if (world.clock.steadyNow() - seat.gaugeFrom < fillTime(seat))
        return CommandResult::refused(kMatchGaugeEmpty);
    return CommandResult::accepted();
}

std::chrono::milliseconds UseMagicEye::fillTime(const MatchSeat& seat) {
    // The first use waits the full time and each later one the refill time, both depending on the
    // seat's faster-gauge bonus.
    const uint32_t ms =
        seat.magicEyeUsed ? hintGaugeRefillMs(seat.gaugeBonus) : hintGaugeFullMs(seat.gaugeBonus);
    return std::chrono::milliseconds(ms);
}

void UseMagicEye::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    MatchSeat& seat = s.match->seats[s.seat];
    // Restarting gaugeFrom at now and marking the eye used makes the next check wait the refill
    // time.
    seat.gaugeFrom = world.clock.steadyNow();
    seat.magicEyeUsed = true;
    MsgMagicEye reply;
    reply.seat = s.seat;
    reply.value = 0;  // the gauge is spent
    world.outbox.toUser(serial_, reply);
}

void UseMagicEye::refuse(GameWorld& world, CommandResult result) const {
    const OnlineUser* u = world.users.bySerial(serial_);
    serverLog("magic eye of %s refused (%d)", u ? u->userId.c_str() : "?", result.reason);
}

// --- ReserveLeave -----------------------------------------------------------

CommandResult ReserveLeave::check(const GameWorld& world) const {
    InMatch s = inMatch(world, serial_);
    if (!s.user) return CommandResult::refused(kMatchNotInRoom);
    if (!s.match) return CommandResult::refused(kMatchNoMatch);
    // This tests present rather than playing, so a seat that is still present but no longer
    // playing may still set or clear its reservation.
    if (!s.match->seats[s.seat].present) return CommandResult::refused(kMatchNotPlaying);
    // Only 0, which clears the reservation, and 1, which sets it, are accepted; apply echoes the
    // value to the whole room.
    if (reserve_ != 0 && reserve_ != 1) return CommandResult::refused(kMatchOutOfRange);
    return CommandResult::accepted();
}

void ReserveLeave::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    s.match->seats[s.seat].leaveReserved = reserve_ != 0;
    MsgGameLeaveReserve echo;
    echo.room = s.room->info.room;
    echo.seat = s.seat;
    echo.userId = s.user->info.userId;
    echo.value = reserve_;
    world.toRoom(*s.room, echo);
}

// --- FinishPlay -------------------------------------------------------------

CommandResult FinishPlay::check(const GameWorld& world) const {
    return playingSeat(world, serial_);
}

void FinishPlay::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    // The seat is finished at the steady time, then the registry ends the match if it is over.
    s.match->finish(s.seat, world.clock.steadyNow(), true);
    world.matches->endIfOver(world, s.room->id);
}

}  // namespace zembla
