/*
 * Draws and drives the items of an item game on the room screen, with all item state kept in the
 * match's MatchItems. The constructor gives the model the art's animation lengths so that it can
 * time the runaway item's states and the hits. update runs after each match tick; it turns the
 * returned cues into sounds and ends the new-item sparkle and the blow-out once their animations
 * have run. The draw methods read the model and the clock. press and key route input to the
 * runaway item, a slot or a seat, and useOn sends the flight message and plays the sounds of what
 * landed on the local seat.
 */
#include "match/ItemScreen.h"

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "app/ShellServices.h"
#include "gfx/CPage.h"
#include "gfx/xSprite.h"
#include "match/PageClip.h"
#include "model/core/TickClock.h"
#include "model/match/ItemRules.h"
#include "model/match/PicturePlacement.h"
#include "model/room/SeatTable.h"
#include "platform/Font.h"
#include "platform/InputEvents.h"

namespace zembla {

namespace {

// The runaway item is clipped to this box, so it never spills over the slots.
constexpr PixelBox kPlayArea{kPlayLeft, kPlayTop, kPlayRight, kPlayBottom};
// ItemEffect.spr animations are the runaway item's state numbers.
constexpr int kAppearing = 0, kLeaving = 1, kCaught = 3;
// Item.spr animation 0: the new-item sparkle at (107 + 39 i, 594).
constexpr Point kNewItem{107, 594};
// BlowOut.spr animation 0 over each slot that held an item at (78 + 39 i, 561).
constexpr Point kBlowOut{78, 561};
constexpr Point kBlink{127, 614};
constexpr Point kTooltip{59, 596}, kTooltipText{66, 602};
// FlyingItem.spr: frame kind - 1 in the air, animation kind + 2 on the hit.
constexpr int kFirstHitAnimation = 3;

// A missing sprite gives length 0, so for example the new-item sparkle ends on the first update
// after it starts.
uint32_t lengthOf(const xSprite* sprite, int animation) {
    return sprite ? animationLength(*sprite, animation) : 0;
}

}  // namespace

ItemScreen::ItemScreen(Match& match, SharedSprites& sprites, SoundService& sound, MessageSink& sink,
                       const TickClock& clock)
    : match_(match),
      sound_(sound),
      sink_(sink),
      clock_(clock),
      item_(sprites.get("Item.spr")),
      effect_(sprites.get("ItemEffect.spr")),
      flying_(sprites.get("FlyingItem.spr")),
      blowOut_(sprites.get("BlowOut.spr")),
      newItemMs_(lengthOf(item_, 0)),
      blowOutMs_(lengthOf(blowOut_, 0)) {
    // The model times the runaway item's states and the hits by the art's animations.
    items().setLengths(
        {lengthOf(effect_, kAppearing), lengthOf(effect_, kLeaving), lengthOf(effect_, kCaught)},
        lengthOf(flying_, kFirstHitAnimation));
}

// ---- time ----

void ItemScreen::update(bool localFinished) {
    // ticks_ only drives the selection blink's rate in drawSlots.
    ++ticks_;
    const ItemTick& t = match_.tickItems(localFinished);
    switch (t.cue) {
        case CatchableItem::Cue::Waits:
            sound_.play(GameSound::Dog2);
            break;
        case CatchableItem::Cue::RunsAway:
            sound_.play(GameSound::Dog3Leave);
            break;
        default:
            break;
    }
    if (t.caughtKind) sound_.play(GameSound::AddItem);
    // Only the first onMeCount entries of onMe are valid.
    for (int i = 0; i < t.onMeCount; ++i) playOnMe(t.onMe[size_t(i)]);
    ItemSlots& slots = items().slots();
    const uint32_t now = clock_.nowMs();
    // Unsigned subtraction keeps the elapsed time right across a clock wrap.
    if (slots.newItemSlot() >= 0 && now - slots.newItemStartMs() >= newItemMs_) slots.endNewItem();
    if (slots.blownSlots() > 0 && now - slots.blowOutStartMs() >= blowOutMs_) slots.endBlowOut();
}

void ItemScreen::playOnMe(const ItemOnMe& on) {
    // The blow-out sound plays only if slots were really emptied, and each hint sound only if a
    // hint was given.
    if (on.kind == ItemRules::kBlowOut && on.blownSlots > 0) sound_.play(GameSound::BlowOut);
    if (on.kind == ItemRules::kExactHint && on.hinted) sound_.play(GameSound::Hint1);
    if (on.kind == ItemRules::kAreaHint && on.hinted) sound_.play(GameSound::Hint2);
}

// ---- drawing ----

void ItemScreen::drawCatch(CPage& page) {
    const CatchableItem& c = items().catchable();
    if (!c.shown()) return;
    PageClip clip(page, kPlayArea);
    if (clip.empty()) return;
    const Rect r = c.drawnRect();
    // Waiting and hovered loop their animation; the other states play once from when they began.
    const bool loop =
        c.state() == CatchableItem::State::Waiting || c.state() == CatchableItem::State::Hovered;
    page.drawAnimation(r.left, r.top, effect_, int(c.state()), clock_.nowMs() - c.stateStartMs(), loop, 0, 31,
                       0);
}

void ItemScreen::drawFlights(CPage& page) {
    const uint32_t now = clock_.nowMs();
    for (const ItemFlight& f : items().flights().all()) {
        if (!f.active) continue;
        // In the air a flight shows frame kind - 1; at the end point it plays hit animation kind +
        // 2. For kind 1 that is frame 0 and animation 3, the same kFirstHitAnimation whose length
        // the constructor passes to the model.
        if (f.moving)
            page.drawFrame(f.position.x, f.position.y, flying_, f.kind - 1);
        else
            page.drawAnimation(f.end.x, f.end.y, flying_, f.kind + 2, now - f.hitStartMs, false, 0, 31, 0);
    }
}

void ItemScreen::drawSlots(CPage& page) {
    if (!items().itemGame()) return;
    const ItemSlots& slots = items().slots();
    const uint32_t now = clock_.nowMs();
    for (int i = 0; i < slots.count(); ++i) {
        const Rect r = slotRect(i);
        page.drawFrame(r.left, r.top, item_, slots.kind(i) - 1);
    }
    if (slots.selected() >= 0) {
        // The blink alternates between frames 23 and 24 every 20 ticks: tick 25 gives 25/20 = 1,
        // which is odd, so frame 24.
        const int frame = kBlinkFrame + (ticks_ / kBlinkTicks) % 2;
        page.drawFrame(kBlink.x + kSlotStep * slots.selected(), kBlink.y, item_, frame);
    }
    if (slots.newItemSlot() >= 0)
        page.drawAnimation(kNewItem.x + kSlotStep * slots.newItemSlot(), kNewItem.y, item_, 0,
                           now - slots.newItemStartMs(), false, 0, 31, 0);
    // Blown slots are counted from slot 0, each at 78 + 39 i.
    for (int i = 0; i < slots.blownSlots(); ++i)
        page.drawAnimation(kBlowOut.x + kSlotStep * i, kBlowOut.y, blowOut_, 0, now - slots.blowOutStartMs(),
                           false, 0, 31, 0);
    // The bounds check matters because the slot count can shrink after the hover was recorded.
    if (hovered_ >= 0 && hovered_ < slots.count()) {
        page.drawFrame(kTooltip.x + kSlotStep * hovered_, kTooltip.y, item_, kTooltipFrame);
        if (font_)
            font_->draw(page, kTooltipText.x + kSlotStep * hovered_, kTooltipText.y,
                        ItemRules::slotTooltip(slots.kind(hovered_)), kTooltipInk);
    }
}

// ---- input ----

void ItemScreen::mouseMove(Point at) {
    // The model sees every move before the slot hover is recomputed; when slot rectangles overlap,
    // the last matching slot wins.
    items().hover(at);
    hovered_ = -1;
    if (!items().itemGame()) return;
    for (int i = 0; i < items().slots().count(); ++i)
        if (slotRect(i).contains(at)) hovered_ = i;
}

bool ItemScreen::press(Point at, const SeatTable& seats, const Rect (&seatBoxes)[6]) {
    if (!items().itemGame()) return false;
    // Catching the runaway item takes precedence over slots and seats.
    if (items().press(at)) {
        sound_.play(GameSound::Dog3Caught);
        return true;
    }
    // All five slot positions are tested, so a press on an empty slot is still consumed even when
    // selectSlot fails.
    for (int i = 0; i < ItemSlots::kSlots; ++i) {
        if (!slotRect(i).contains(at)) continue;
        if (match_.items().selectSlot(i)) sound_.play(GameSound::ClickItem);
        return true;
    }
    for (int t = 0; t < SeatTable::kSize; ++t)
        if (seatBoxes[t].contains(at)) return useOn(seats.toServerSeat(t), seats);
    return false;
}

bool ItemScreen::key(int keyCode, const SeatTable& seats) {
    if (!items().itemGame()) return false;
    if (keyCode >= kKeyF1 && keyCode <= kKeyF5) {
        if (items().selectSlot(keyCode - kKeyF1)) sound_.play(GameSound::ClickItem);
        return true;
    }
    // Digit keys are already server seats 0..5, and the key is consumed whether or not an item was
    // used.
    if (keyCode >= '1' && keyCode <= '6') {
        useOn(keyCode - '1', seats);
        return true;
    }
    return false;
}

bool ItemScreen::useOn(int serverSeat, const SeatTable& seats) {
    const ItemUse use = match_.useItemOn(serverSeat, seats);
    if (!use.used) return false;
    // A flight message goes out only when the model asks for one; what landed on the local seat is
    // played either way.
    if (use.sendFlight) {
        sendMessage(sink_, gameSlot_, use.flight);
        sound_.play(GameSound::FlyingItem);
    }
    playOnMe(use.onMe);
    return true;
}

}  // namespace zembla
