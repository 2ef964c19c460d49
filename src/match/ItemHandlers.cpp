/*
 * Applies the item messages of a running item game to the room's seats and the match's items, then
 * tells the view what changed. registerRoutes binds each handler to messages from the game
 * connection. Every handler first checks running(), and the handlers that name a seat resolve it
 * through seatInGame, so unknown or non-playing seats are ignored.
 */
#include "match/ItemHandlers.h"

#include "model/match/ItemRules.h"

namespace zembla {

// True only when the dispatcher accepted all six routes.
bool ItemHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = ItemHandlers;
    return dispatcher.add({
        routeTo<&H::onFlyItem>(*this, From::Game),
        routeTo<&H::onItemUse>(*this, From::Game),
        routeTo<&H::onEffectEnd>(*this, From::Game),
        routeTo<&H::onItemBlocked>(*this, From::Game),
        routeTo<&H::onItemReflected>(*this, From::Game),
        routeTo<&H::onItemAppear>(*this, From::Game),
    });
}

bool ItemHandlers::running() const {
    // Both must hold: the session is in a game room and the match is in progress.
    return state_.connectionState == ConnectionState::GameRoom && match_.inGame();
}

int ItemHandlers::seatInGame(const RawId<20>& id) const {
    const int t = room_.seats().findById(id.view());
    if (t < 0) return -1;
    const Player& p = room_.seats()[t];
    // A seat that is found but is not both participating and playing counts as absent.
    return p.participating && p.playing ? t : -1;
}

void ItemHandlers::onFlyItem(const MsgFlyItem& m) {
    // The view is told only when the model actually added a flight.
    if (running() && match_.items().thrown(m, room_.seats())) view_.itemLaunched();
}

void ItemHandlers::onItemUse(const MsgItemUse& m) {
    if (!running()) return;
    const int t = seatInGame(m.userId);
    const int flag = ItemRules::effectFlag(m.item);
    // Only table indices 1 and up are changed here. A flag outside 0..kEffectFlags-1 would index
    // past the effect arrays, so it is dropped.
    if (t <= 0 || flag < 0 || flag >= kEffectFlags) return;
    Player& p = room_.seats()[t];
    p.effectActive[flag] = 1;
    // The strength comes from the match length's table for that flag, not from the message.
    p.effectValue[flag] = match_.length().effectValues[flag];
    view_.seatItemsChanged(t, MatchView::SeatItemEvent::Effects);
}

void ItemHandlers::onEffectEnd(const MsgEffectEnd& m) {
    // The effect number is bounded before it is used as an index into effectActive and
    // effectValue.
    if (!running() || m.effect >= Player::kEffects) return;
    const int t = seatInGame(m.userId);
    if (t <= 0) return;
    Player& p = room_.seats()[t];
    p.effectActive[m.effect] = 0;
    p.effectValue[m.effect] = 0;
    view_.seatItemsChanged(t, MatchView::SeatItemEvent::Effects);
}

void ItemHandlers::onItemBlocked(const MsgItemBlocked& m) {
    if (!running()) return;
    const int t = seatInGame(m.userId);
    if (t <= 0) return;
    Player& p = room_.seats()[t];
    p.shieldFlash = 1;
    // The flash then runs for kFlashCount ticks (31).
    p.shieldFlashCount = kFlashCount;
    view_.seatItemsChanged(t, MatchView::SeatItemEvent::Shield);
}

void ItemHandlers::onItemReflected(const MsgItemReflected& m) {
    if (!running()) return;
    const int from = seatInGame(m.userId);
    // The sender and the target must both be in the game, but only the sender's seat flashes.
    if (from < 0 || seatInGame(m.targetId) < 0) return;
    Player& p = room_.seats()[from];
    p.reflectFlash = 1;
    p.reflectFlashCount = kFlashCount;
    view_.seatItemsChanged(from, MatchView::SeatItemEvent::Reflect);
    if (match_.items().reflected(m, room_.seats())) view_.itemLaunched();
}

void ItemHandlers::onItemAppear(const MsgItemAppear&) {
    if (!running()) return;
    const Player& me = room_.seats().me();
    // The local seat must still be playing; a finished or sitting-out seat never sees the runaway
    // item.
    if (!me.participating || !me.playing || me.finished) return;
    if (match_.items().itemAppears() != CatchableItem::Cue::None) view_.itemAppeared();
}

}  // namespace zembla
