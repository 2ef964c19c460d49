// A seat throws an item at another (MSG_FLY_ITEM from its client, or from a
// server-side player through the same command). Checked, in this order: the
// sender sits in a room (kMatchNotInRoom) whose match runs (kMatchNoMatch)
// with items (kMatchNoItemGame); the message's room number, seat and user id
// are the sender's own (kMatchForged); his seat still plays
// (kMatchNotPlaying); the kind is 1..15 (kMatchBadItem); the target seat is
// another seat of the match that still plays, named by its user id
// (kMatchBadTarget); an item made to appear for the sender is left to throw
// (kMatchNoItemHeld). The wire has no refusal: a refused throw is dropped
// and logged.
//
// Applied, the sender's credit is spent and the item goes where the target's
// effects send it: a shield blocks it (MSG_ITEM_BLOCKED to the room, the
// target's seat and id); a reflection sends it back (MSG_ITEM_REFLECTED to
// the room: the target's seat and id, the thrower's id, the kind) and it
// lands on the thrower; otherwise the flight is relayed (MSG_FLY_ITEM with
// the server's own seats and ids to the room but the sender, whose client
// launched it already) and lands on the target. Where it lands, the effect
// of its kind starts (MSG_ITEM_USE to the room), when it has one.
#pragma once

#include <cstdint>

#include "core/Command.h"
#include "core/GameWorld.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class ThrowItem {
  public:
    ThrowItem(int16_t serial, const MsgFlyItem& fly) : serial_(serial), fly_(fly) {}
    CommandResult check(const GameWorld& world) const;
    void apply(GameWorld& world);
    void refuse(GameWorld& world, CommandResult result) const;

  private:
    int16_t serial_;
    MsgFlyItem fly_;
};

}  // namespace zembla
