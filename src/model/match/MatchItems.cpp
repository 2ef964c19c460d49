/*
 * Plays the item game for the local seat. It catches the runaway item into slots, uses a selected
 * slot on the local seat or throws it at another seat, and launches flights from server messages
 * between seat boxes. Each tick it advances the runaway item and flights, then applies any item
 * that reaches table index 0. Without itemGame_, each entry point returns its empty or false
 * result. Randomness comes from the match's SeededRandom and time from its clock.
 */
#include "model/match/MatchItems.h"

#include "model/core/TickClock.h"
#include "model/match/ItemHints.h"
#include "model/match/Match.h"
#include "model/room/SeatTable.h"

namespace zembla {

namespace {

// Reflected flights start this far from the sender's box.
constexpr Point kReflectOffset{30, 30};

Point offset(Point p, Point by) {
    return {p.x + by.x, p.y + by.y};
}

}  // namespace

// A seat is in play only when occupied, participating, playing and not finished.
bool MatchItems::inPlay(const Player& p) {
    return p.occupied() && p.participating && p.playing && !p.finished;
}

void MatchItems::setLengths(CatchableItem::Lengths lengths, uint32_t flightHitMs) {
    catchable_.setLengths(lengths);
    flightHitMs_ = flightHitMs;
}

void MatchItems::begin(bool itemGame) {
    // clear sets itemGame_ to false, so the flag has to be set after it.
    clear();
    itemGame_ = itemGame;
}

void MatchItems::clear() {
    itemGame_ = false;
    slots_.clear();
    catchable_.clear();
    flights_.clear();
    tick_ = ItemTick{};
}

CatchableItem::Cue MatchItems::itemAppears() {
    // With no item game, nothing is drawn from random_.
    if (!itemGame_) return CatchableItem::Cue::None;
    return catchable_.appear(random_, clock_.nowMs());
}

bool MatchItems::press(Point at) {
    return itemGame_ && catchable_.click(at, clock_.nowMs());
}

bool MatchItems::selectSlot(int n) {
    return itemGame_ && slots_.select(n);
}

// The slot is spent only when the whole path succeeds. It returns unused when: there is no item
// game, the selected kind is 0, the local seat is not in play, the seat maps to no occupied table
// index, the target is not in play, or the launch fails.
ItemUse MatchItems::useSelectedOn(int serverSeat, const SeatTable& seats, const LocalSeat& me,
                                  ItemHints& hints, const ShownPicture& picture, const FindMarks& marks) {
    ItemUse use;
    const int slot = slots_.selected();
    const int kind = slots_.selectedKind();
    if (!itemGame_ || kind == 0 || !inPlay(seats.me())) return use;
    const int t = seats.toTableIndex(serverSeat);
    if (t < 0 || t >= SeatTable::kSize || !seats[t].occupied()) return use;
    if (t == 0) {
        // Table index 0 is the local seat. localFinished is passed as false because inPlay already
        // rejected a finished seat.
        use.onMe = applyToMe(kind, false, hints, picture, marks);
    } else {
        if (!inPlay(seats[t])) return use;
        // A local throw flies at once from box 0; thrown rejects the sender index 0, so the
        // server's echo does not launch it a second time.
        if (flights_.launch(kind, 0, t, boxes_[0], boxes_[size_t(t)]) < 0) return use;
        use.sendFlight = true;
        use.flight.room = int16_t(me.room);
        use.flight.seat = int16_t(me.serverSeat);
        use.flight.userId = me.userId;
        use.flight.item = uint8_t(kind);
        use.flight.targetSeat = uint8_t(serverSeat);
        use.flight.targetId = seats[t].user.userId;
    }
    use.used = true;
    // The slot index was read before the use, so the item just used is the one removed.
    slots_.removeAt(slot);
    return use;
}

bool MatchItems::thrown(const MsgFlyItem& m, const SeatTable& seats) {
    if (!itemGame_ || !ItemRules::isItemKind(m.item)) return false;
    const int from = seats.findById(m.userId.view());
    const int to = seats.toTableIndex(m.targetSeat);
    // The sender must be another seat (index above 0), and the target must map to a table index.
    if (from <= 0 || to < 0 || to >= SeatTable::kSize) return false;  // my own throws are flying already
    // The target id must match the seat's current occupant, so a throw at a seat that has changed
    // hands is dropped.
    if (!inPlay(seats[from]) || !inPlay(seats[to]) || seats[to].user.userId.view() != m.targetId.view())
        return false;
    return flights_.launch(m.item, from, to, boxes_[size_t(from)], boxes_[size_t(to)]) >= 0;
}

bool MatchItems::reflected(const MsgItemReflected& m, const SeatTable& seats) {
    if (!itemGame_ || !ItemRules::isItemKind(m.item)) return false;
    const int from = seats.findById(m.userId.view());
    const int to = seats.findById(m.targetId.view());
    // Both ends are found by id here, and the start point is shifted by kReflectOffset from the
    // sender's box.
    if (from < 0 || to < 0 || !inPlay(seats[from]) || !inPlay(seats[to])) return false;
    return flights_.launch(m.item, from, to, offset(boxes_[size_t(from)], kReflectOffset),
                           boxes_[size_t(to)]) >= 0;
}

const ItemTick& MatchItems::tick(bool localFinished, ItemHints& hints, const ShownPicture& picture,
                                 const FindMarks& marks) {
    // tick_ is rebuilt on each call; the returned reference stays valid until the next tick or
    // clear.
    tick_ = ItemTick{};
    if (!itemGame_) return tick_;
    const uint32_t now = clock_.nowMs();
    tick_.cue = catchable_.update(now);
    if (tick_.cue == CatchableItem::Cue::TurnsIntoItem) {
        tick_.caughtKind = slots_.addRandom(random_, now);
        // A caught item becomes a random kind in a slot; kind 0 means no slot was free, so the
        // catch is reported as lost.
        tick_.caughtLost = tick_.caughtKind == 0;
    }
    const ItemFlights::Arrivals& arrived = flights_.advance(now);
    tick_.arrivals = arrived.count;
    for (int i = 0; i < arrived.count; ++i) {
        const ItemArrival& a = arrived.items[size_t(i)];
        // Only arrivals at table index 0 take effect here; the others only add to the arrival
        // count for their hit animation.
        if (a.target != 0) continue;
        const ItemOnMe on = applyToMe(a.kind, localFinished, hints, picture, marks);
        // Every arrival at the local seat is applied, but only the first four effects are
        // reported.
        if (on.kind != 0 && tick_.onMeCount < int(tick_.onMe.size()))
            tick_.onMe[size_t(tick_.onMeCount++)] = on;
    }
    // Flights are retired after they are advanced, using flightHitMs_ (500 ms unless setLengths
    // changes it).
    flights_.retire(now, flightHitMs_);
    return tick_;
}

ItemOnMe MatchItems::applyToMe(int kind, bool localFinished, ItemHints& hints, const ShownPicture& picture,
                               const FindMarks& marks) {
    ItemOnMe on;
    // A finished seat or a game without items gets kind 0, meaning nothing happened.
    if (!itemGame_ || localFinished) return on;
    const uint32_t now = clock_.nowMs();
    switch (kind) {
        case ItemRules::kBlowOut:
            on.blownSlots = slots_.blowOut(now);
            break;
        case ItemRules::kExactHint:
            on.hinted = hints.showExact(picture, marks, random_, now);
            break;
        case ItemRules::kAreaHint:
            on.hinted = hints.showArea(picture, marks, random_, now);
            break;
        default:
            return on;  // kinds a slot never holds do nothing here
    }
    // kind is set only for the three handled kinds, so callers can treat 0 as no effect.
    on.kind = kind;
    return on;
}

}  // namespace zembla
