// MatchItems: the items of an item game as the local seat plays them — the
// runaway item the server makes appear, the five slots, the flights between
// the seat boxes, and what an item does when it reaches the local seat. In a
// game without items every operation does nothing. Chance comes from the
// match's random source and time from its clock, so a replay gives the same
// items, flights and hints. Nothing here sends: uses return the message.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/Geometry.h"
#include "model/match/CatchableItem.h"
#include "model/match/ItemFlights.h"
#include "model/match/ItemSlots.h"
#include "protocol/GameMessages.h"

namespace zembla {

class FindMarks;
class ItemHints;
class SeatTable;
class SeededRandom;
class TickClock;
struct LocalSeat;
struct Player;
struct ShownPicture;

// What an item did on reaching the local seat.
struct ItemOnMe {
    int kind = 0;         // 0: nothing happened (finished, no items game, unknown kind)
    int blownSlots = 0;   // kind 1: slots emptied
    bool hinted = false;  // kinds 2 and 3: a hint shows (false when nothing is left to find)
};

// The selected slot used on a seat.
struct ItemUse {
    bool used = false;  // the slot is spent
    ItemOnMe onMe;      // used on myself
    bool sendFlight = false;
    MsgFlyItem flight;  // thrown at another seat
};

// What a tick brought.
struct ItemTick {
    CatchableItem::Cue cue = CatchableItem::Cue::None;
    int caughtKind = 0;              // a caught item went into a slot
    bool caughtLost = false;         // a caught item found no free slot
    std::array<ItemOnMe, 4> onMe{};  // items that reached me this tick (the first four)
    int onMeCount = 0;
    int arrivals = 0;  // flights that arrived anywhere (their hit animation starts)
};

class MatchItems {
  public:
    MatchItems(SeededRandom& random, const TickClock& clock) : random_(random), clock_(clock) {}

    // Where each seat box (table index 0..5) sits: flights start and end there.
    void setSeatBoxes(const std::array<Point, 6>& boxes) { boxes_ = boxes; }
    void setLengths(CatchableItem::Lengths lengths, uint32_t flightHitMs);

    // A match begins (itemGame: the room plays with items); everything starts empty.
    void begin(bool itemGame);
    // The result, the end of the match, leaving the room: nothing stays.
    void clear();
    bool itemGame() const { return itemGame_; }

    // ---- the runaway item ----
    CatchableItem::Cue itemAppears();
    void hover(Point at) { catchable_.hover(at); }
    // A left press on the play view: true when it caught the item (the press is used up).
    bool press(Point at);

    // ---- slots ----
    bool selectSlot(int n);
    // The selected item used on the seat with this server seat number (the
    // local one: on myself). The local seat must take part and not have finished.
    ItemUse useSelectedOn(int serverSeat, const SeatTable& seats, const LocalSeat& me, ItemHints& hints,
                          const ShownPicture& picture, const FindMarks& marks);

    // ---- flights from the server ----
    // A seat threw an item (1015): a flight from the sender's box to the target's.
    bool thrown(const MsgFlyItem& m, const SeatTable& seats);
    // An attack was sent back (1019): a flight from the sender's box (30, 30 in) to the target's.
    bool reflected(const MsgItemReflected& m, const SeatTable& seats);

    // ---- time ----
    // One 25 ms tick: the runaway item's states and the flights; items that
    // reach the local seat are applied unless it has finished.
    const ItemTick& tick(bool localFinished, ItemHints& hints, const ShownPicture& picture,
                         const FindMarks& marks);

    // Applies an item to the local seat (a self-use, or a flight that reached it).
    ItemOnMe applyToMe(int kind, bool localFinished, ItemHints& hints, const ShownPicture& picture,
                       const FindMarks& marks);

    const ItemSlots& slots() const { return slots_; }
    ItemSlots& slots() { return slots_; }
    const CatchableItem& catchable() const { return catchable_; }
    const ItemFlights& flights() const { return flights_; }

  private:
    static bool inPlay(const Player& p);

    SeededRandom& random_;
    const TickClock& clock_;
    std::array<Point, 6> boxes_{};
    uint32_t flightHitMs_ = 500;
    bool itemGame_ = false;
    ItemSlots slots_;
    CatchableItem catchable_;
    ItemFlights flights_;
    ItemTick tick_;
};

}  // namespace zembla
