/*
 * Checks that the live server context is consistent: users, rooms, matches, banish votes and
 * channel rosters must agree with each other. broken runs the five cross-checks in a fixed order
 * and returns the first non-empty reason, then checks the outbox. Only on request does it check
 * stored money, which reads the account store once for each online user. Each check walks the
 * context's tables through forEach callbacks and keeps only the first reason it finds; an empty
 * string means every rule held.
 */
#include "ServerInvariants.h"

#include <algorithm>

namespace zembla::fuzz {

namespace {

std::string who(int16_t serial) {
    return "serial " + std::to_string(serial);
}

}  // namespace

// Stops at the first failing check, so a broken user record is reported before any room fault it
// causes. The money check is optional because it queries the store once per user; the fuzz target
// asks for it only after clock moves and at the start and end of a run.
std::string ServerInvariants::broken(bool withStore) const {
    for (std::string (ServerInvariants::*check)() const :
         {&ServerInvariants::users, &ServerInvariants::rooms, &ServerInvariants::matches,
          &ServerInvariants::votes, &ServerInvariants::channels}) {
        std::string why = (this->*check)();
        if (!why.empty()) return why;
    }
    if (ctx_.outbox.toUnknownUsers() != 0) return "a message was addressed to a user who has gone";
    return withStore ? money() : std::string();
}

// Each user is where his record says: in the room that seats him (and in no
// other seat of any room), or in none.
std::string ServerInvariants::users() const {
    std::string why;
    ctx_.users.forEach([&](const OnlineUser& u) {
        // forEach cannot be stopped from inside, so every callback returns at once after a reason
        // is set, which keeps the first one.
        if (!why.empty()) return;
        const LiveChannel* c = ctx_.roster.find(u.group, u.channel);
        // A user who is moving between channels is not yet required to appear among his channel's
        // members.
        if (u.inChannel() && !u.moving && (!c || !c->has(u.serial)))
            why = who(u.serial) + " is missing from the members of his channel";
        if (!why.empty()) return;
        // Seats are counted over all rooms, so a stray second seat in some other room is caught as
        // well.
        int seatsHeld = 0;
        ctx_.rooms.forEach([&](const Room& r) {
            for (int16_t s : r.seats) seatsHeld += s == u.serial ? 1 : 0;
        });
        // roomId 0 means the user is in no room, so he may hold no seat and may not be at the room
        // place.
        if (u.roomId == 0) {
            if (seatsHeld != 0)
                why = who(u.serial) + " is seated in a room his record does not name";
            else if (u.place == Place::Room)
                why = who(u.serial) + " is in a room place without a room";
            return;
        }
        const Room* r = ctx_.rooms.byId(u.roomId);
        if (!r)
            why = who(u.serial) + " is in a room that is closed";
        else if (seatsHeld != 1 || r->seatOf(u.serial) < 0)
            why = who(u.serial) + " holds " + std::to_string(seatsHeld) + " seats, not one seat of his room";
        else if (r->number() != u.room)
            why = who(u.serial) + " has his room's number wrong";
        else if (r->group != u.group || r->channel != u.channel)
            why = who(u.serial) + " is in a room of another channel";
    });
    return why;
}

std::string ServerInvariants::rooms() const {
    std::string why;
    ctx_.rooms.forEach([&](const Room& r) {
        if (why.empty()) why = room(r);
    });
    if (!why.empty()) return why;
    // Compares every pair of rooms, each pair twice; that is harmless because only the first
    // reason is kept.
    ctx_.rooms.forEach([&](const Room& r) {
        ctx_.rooms.forEach([&](const Room& other) {
            if (why.empty() && &other != &r && other.group == r.group && other.channel == r.channel &&
                other.number() == r.number())
                why = "two rooms of a channel share the number " + std::to_string(r.number());
        });
    });
    return why;
}

std::string ServerInvariants::room(const Room& r) const {
    const std::string name = "room " + std::to_string(r.number());
    const int people = r.occupied();
    // Numbers run from 1 to RoomTable::kMaxNumber, and the only sizes allowed are 2, 4 and 6.
    if (r.number() < 1 || r.number() > RoomTable::kMaxNumber) return name + " has a number out of range";
    if (r.info.maxPlayers != 2 && r.info.maxPlayers != 4 && r.info.maxPlayers != 6)
        return name + " has the size " + std::to_string(r.info.maxPlayers);
    // A room left with no one seated should have been closed.
    if (people == 0) return name + " stays open without players";
    if (r.info.players != people)
        return name + " counts " + std::to_string(r.info.players) + " players on " + std::to_string(people) +
               " seats";
    // Seats from the room's size up to kSeats must be empty; for a four-seat room that is seat 4
    // and every seat after it.
    for (int s = r.info.maxPlayers; s < kSeats; ++s)
        if (r.seats[s] != 0) return name + " seats someone beyond its size";
    if (r.seatOf(static_cast<int16_t>(r.info.masterSerial)) < 0)
        return name + " has a master not seated in it";
    for (int s = 0; s < kSeats; ++s) {
        if (r.seats[s] == 0) continue;
        const OnlineUser* u = ctx_.users.bySerial(r.seats[s]);
        if (!u) return name + " seats " + who(r.seats[s]) + ", who has gone";
        if (u->roomId != r.id)
            return name + " seats " + who(r.seats[s]) + ", whose record names another room";
        // Counting over all seats catches a serial that is seated twice in the same room.
        if (std::count(std::begin(r.seats), std::end(r.seats), r.seats[s]) != 1)
            return name + " seats " + who(r.seats[s]) + " twice";
    }
    return {};
}

// A match belongs to an open room; its seats still present are seated there.
std::string ServerInvariants::matches() const {
    std::string why;
    ctx_.matches.forEach([&](const RoomMatch& m) {
        if (!why.empty()) return;
        const Room* r = ctx_.rooms.byId(m.room);
        if (!r) {
            why = "a match of a closed room runs";
            return;
        }
        // Only seats the match counts as present are compared, index by index, with the room's
        // seat of the same index.
        for (int s = 0; s < kSeats && why.empty(); ++s)
            if (m.seats[s].present && m.seats[s].serial != r->seats[s])
                why = "a match counts " + who(m.seats[s].serial) + " present, who has left its seat";
    });
    return why;
}

// A banish vote belongs to an open room that still seats the proposer, the
// target and every voter, and has the players a vote needs.
std::string ServerInvariants::votes() const {
    for (const BanishVotes::Vote& v : ctx_.votes.all()) {
        const Room* r = ctx_.rooms.byId(v.room);
        if (!r) return "a banish vote of a closed room is open";
        // A vote needs at least BanishVotes::kMinPlayers seated players to go on.
        if (r->occupied() < BanishVotes::kMinPlayers) return "a banish vote goes on among too few players";
        if (r->seatOf(v.target) < 0) return "a banish vote goes on after its target has left";
        for (const BanishVotes::Voter& voter : v.voters)
            if (r->seatOf(voter.serial) < 0) return "a banish vote waits for a voter who has left";
    }
    return {};
}

// Each channel member is online and in that channel, once.
std::string ServerInvariants::channels() const {
    for (const LiveChannel& c : ctx_.roster.channels()) {
        for (int16_t serial : c.members) {
            const OnlineUser* u = ctx_.users.bySerial(serial);
            if (!u) return "channel " + c.name + " lists " + who(serial) + ", who has gone";
            if (u->group != c.config.group || u->channel != c.config.number)
                return "channel " + c.name + " lists " + who(serial) + ", who is in another channel";
            if (std::count(c.members.begin(), c.members.end(), serial) != 1)
                return "channel " + c.name + " lists " + who(serial) + " twice";
        }
    }
    return {};
}

std::string ServerInvariants::money() const {
    std::string why;
    ctx_.users.forEach([&](const OnlineUser& u) {
        Account a;
        // Users without a stored account are skipped; only a found account with money below zero
        // fails.
        if (why.empty() && store_.find(u.userId, a) && a.money < 0) why = u.userId + " has negative money";
    });
    return why;
}

}  // namespace zembla::fuzz
