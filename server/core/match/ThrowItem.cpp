/*
 * Validates and carries out one item throw. check rebuilds the sender's match context from his
 * serial and refuses on the first rule that fails. apply rebuilds that context again and routes
 * the item by the target's effects, and refuse only logs. The three helpers each send one room
 * message; reflect and relay then hand the landing to ItemEvents::land, on the thrower or on the
 * target.
 */
#include "core/match/ThrowItem.h"

#include "core/ServerLog.h"
#include "core/match/ItemEvents.h"
#include "core/match/MatchCommands.h"

namespace zembla {

namespace {

// The message speaks for the sender: his room's number, his seat, his id.
bool speaksForSender(const MsgFlyItem& fly, const InMatch& s) {
    return fly.room == s.room->info.room && fly.seat == s.seat &&
           fly.userId.view() == s.user->info.userId.view();
}

// Another seat of the match that still plays, named by its id.
bool playingTarget(const MsgFlyItem& fly, const InMatch& s) {
    const int t = fly.targetSeat;
    // The id must match the seat's current player, so a throw aimed at a seat whose player has
    // changed is refused.
    return t < kSeats && t != s.seat && s.match->playing(t) &&
           fly.targetId.view() == s.match->seats[t].userId.view();
}

// A blocked item lands nowhere; only the room is told.
void block(GameWorld& world, const Room& room, const RoomMatch& match, int target) {
    MsgItemBlocked m;
    m.room = room.info.room;
    m.seat = target;
    m.userId = match.seats[target].userId;
    world.toRoom(room, m);
}

void reflect(GameWorld& world, const Room& room, RoomMatch& match, int target, int thrower, int kind) {
    MsgItemReflected m;
    m.room = room.info.room;
    m.seat = target;
    m.userId = match.seats[target].userId;
    m.targetId = match.seats[thrower].userId;
    m.item = static_cast<uint8_t>(kind);
    world.toRoom(room, m);
    // The thrower now takes the effect of his own item.
    ItemEvents::land(world, room, match, thrower, kind);
}

void relay(GameWorld& world, const Room& room, RoomMatch& match, int target, int thrower, int kind) {
    MsgFlyItem m;
    // The wire fields are narrower than int; seat and target here are seat indexes already checked
    // to lie below kSeats.
    m.room = static_cast<int16_t>(room.info.room);
    m.seat = static_cast<int16_t>(thrower);
    m.userId = match.seats[thrower].userId;
    m.item = static_cast<uint8_t>(kind);
    m.targetSeat = static_cast<uint8_t>(target);
    m.targetId = match.seats[target].userId;
    world.toRoom(room, m, match.seats[thrower].serial);
    ItemEvents::land(world, room, match, target, kind);
}

}  // namespace

CommandResult ThrowItem::check(const GameWorld& world) const {
    InMatch s = inMatch(world, serial_);
    if (!s.user) return CommandResult::refused(kMatchNotInRoom);
    if (!s.match) return CommandResult::refused(kMatchNoMatch);
    if (!s.match->items.itemGame()) return CommandResult::refused(kMatchNoItemGame);
    if (!speaksForSender(fly_, s)) return CommandResult::refused(kMatchForged);
    if (!s.match->playing(s.seat)) return CommandResult::refused(kMatchNotPlaying);
    if (!ItemRules::isItemKind(fly_.item)) return CommandResult::refused(kMatchBadItem);
    if (!playingTarget(fly_, s)) return CommandResult::refused(kMatchBadTarget);
    if (!s.match->items.canThrow(s.seat)) return CommandResult::refused(kMatchNoItemHeld);
    return CommandResult::accepted();
}

void ThrowItem::apply(GameWorld& world) {
    InMatch s = inMatch(world, serial_);
    // s.match is dereferenced without a null test, so apply relies on an accepted check against
    // the same world.
    RoomMatch& match = *s.match;
    const int target = fly_.targetSeat, kind = fly_.item;
    // The credit is spent before routing, so it is gone whether the item is blocked, reflected or
    // relayed.
    match.items.thrown(s.seat);
    // A shield wins over a reflection when the target has both.
    if (match.items.shielded(target))
        block(world, *s.room, match, target);
    else if (match.items.reflecting(target))
        reflect(world, *s.room, match, target, s.seat, kind);
    else
        relay(world, *s.room, match, target, s.seat, kind);
}

void ThrowItem::refuse(GameWorld& world, CommandResult result) const {
    const OnlineUser* u = world.users.bySerial(serial_);
    // Nothing goes back to the client; a sender no longer online is logged as ?.
    serverLog("throw of %s refused (%d): item %d at seat %d", u ? u->userId.c_str() : "?", result.reason,
              fly_.item, fly_.targetSeat);
}

}  // namespace zembla
