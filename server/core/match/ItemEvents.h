// What the server sends about the items of a running match, apart from the
// throws (ThrowItem): on the server's tick each playing seat's item time
// brings a catchable item (MSG_ITEM_APPEAR to that seat's client only: each
// client catches for itself) or an effect item the server uses on the seat
// at once (a shield or a reflection, MSG_ITEM_USE to the room); an effect
// whose time is over ends (MSG_EFFECT_END to the room). A flight that reaches
// a seat starts the effect of its kind there, when it has one.
#pragma once

#include "core/GameWorld.h"
#include "core/match/RoomMatch.h"

namespace zembla::ItemEvents {

// The item times that have come, then the effects that are over; nothing
// outside an item game.
void tick(GameWorld& world, const Room& room, RoomMatch& match);
// Each playing seat whose item time has come, in seat order: a catchable
// item for its client, or a shield or a reflection on it.
void itemTimes(GameWorld& world, const Room& room, RoomMatch& match);
// MSG_EFFECT_END for each effect whose time is over, in seat and flag order.
void effectEnds(GameWorld& world, const Room& room, RoomMatch& match);
// Starts the effect of a kind on a seat (again from now when it is on) and
// tells the room; nothing for a kind without an effect.
void startEffect(GameWorld& world, const Room& room, RoomMatch& match, int seat, int kind);
// A flight of that kind reached the seat: noted for the seat, and its effect starts.
void land(GameWorld& world, const Room& room, RoomMatch& match, int seat, int kind);

}  // namespace zembla::ItemEvents
