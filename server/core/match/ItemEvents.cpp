/*
 * Turns the match's item timers into messages; tick runs only in an item game, handling due item
 * times before expired effects. itemTimes asks MatchItems, seat by playing seat, what is due now.
 * A catchable item goes to that seat's client alone. Shield and reflection items go through
 * startEffect, which records the effect in MatchItems before telling the room. effectEnds sends
 * one end message for each effect MatchItems reports as over, and land records an arriving flight
 * before starting its effect.
 */
#include "core/match/ItemEvents.h"

namespace zembla::ItemEvents {

namespace {

// A catchable item for the seat's client; the body names the seat, though a
// client reads none of it.
void appear(GameWorld& world, const Room& room, RoomMatch& match, int seat) {
    // The item is recorded in the match state at the current steady time before the message goes
    // out.
    match.items.appear(seat, world.clock.steadyNow());
    const MatchSeat& s = match.seats[seat];
    MsgItemAppear m;
    m.room = room.info.room;
    m.seat = seat;
    m.userId = s.userId;
    world.outbox.toUser(s.serial, m);
}

void endEffect(GameWorld& world, const Room& room, const RoomMatch& match, EffectEnd e) {
    MsgEffectEnd m;
    m.room = static_cast<int16_t>(room.info.room);
    m.seat = static_cast<int16_t>(e.seat);
    m.userId = match.seats[e.seat].userId;
    m.effect = static_cast<uint8_t>(e.flag);
    world.toRoom(room, m);
}

}  // namespace

void tick(GameWorld& world, const Room& room, RoomMatch& match) {
    if (!match.items.itemGame()) return;
    itemTimes(world, room, match);
    effectEnds(world, room, match);
}

void itemTimes(GameWorld& world, const Room& room, RoomMatch& match) {
    SteadyTime now = world.clock.steadyNow();
    for (int seat = 0; seat < kSeats; ++seat) {
        if (!match.playing(seat)) continue;
        // due draws from the world's random source, so what each seat gets is part of the seeded
        // replay; None leaves the seat alone.
        switch (match.items.due(seat, now, world.random)) {
            case ItemDrop::Catchable:
                appear(world, room, match, seat);
                break;
            case ItemDrop::Shield:
                startEffect(world, room, match, seat, MatchItems::kShieldKind);
                break;
            case ItemDrop::Reflection:
                startEffect(world, room, match, seat, MatchItems::kReflectionKind);
                break;
            case ItemDrop::None:
                break;
        }
    }
}

void effectEnds(GameWorld& world, const Room& room, RoomMatch& match) {
    for (EffectEnd e : match.items.endEffects(world.clock.steadyNow())) endEffect(world, room, match, e);
}

void startEffect(GameWorld& world, const Room& room, RoomMatch& match, int seat, int kind) {
    if (!match.items.startEffect(seat, kind, world.clock.steadyNow())) return;
    // The seat under the effect in both the seat and the target field, so a
    // client that reads either finds it.
    MsgItemUse m;
    m.room = static_cast<int16_t>(room.info.room);
    m.seat = static_cast<int16_t>(seat);
    m.userId = match.seats[seat].userId;
    m.item = static_cast<uint8_t>(kind);
    m.targetSeat = static_cast<uint8_t>(seat);
    world.toRoom(room, m);
}

void land(GameWorld& world, const Room& room, RoomMatch& match, int seat, int kind) {
    // The arrival is noted for the seat even for a kind without an effect, for which startEffect
    // then sends nothing.
    match.items.arrive(seat, kind);
    startEffect(world, room, match, seat, kind);
}

}  // namespace zembla::ItemEvents
