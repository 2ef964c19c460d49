// ItemScreen: the items of an item game on the room screen — the runaway
// item over the pictures, the flights between the seat boxes with their hits,
// and the five slots under the play area with the selection's blink, the
// tooltip of the hovered slot, the new-item sparkle and the blow-out — drawn
// from the match's MatchItems, and the mouse and keys that use them: a press
// on the runaway item catches it, a press on a slot or F1..F5 selects it, a
// press on a seat box or "1".."6" uses the selected item on that seat.
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"
#include "model/match/Match.h"

namespace zembla {

class CPage;
class Font;
class MessageSink;
class SeatTable;
class SharedSprites;
class SoundService;
class TickClock;
class xSprite;

class ItemScreen {
  public:
    // Slot i's icon is drawn at (134 + 39 i, 621).
    static constexpr Point kSlotOrigin{134, 621};
    static constexpr int kSlotStep = 39, kSlotSize = 34;
    static constexpr int kTooltipFrame = 22, kBlinkFrame = 23, kBlinkTicks = 20;
    static constexpr uint16_t kTooltipInk = 0x6318;  // light grey

    ItemScreen(Match& match, SharedSprites& sprites, SoundService& sound, MessageSink& sink,
               const TickClock& clock);

    void setFont(Font* font) { font_ = font; }
    void setGameSlot(int slot) { gameSlot_ = slot; }
    // Where flights leave and reach each seat box (table index 0..5).
    void setSeatPoints(const std::array<Point, 6>& points) { items().setSeatBoxes(points); }
    // A match begins: nothing hovered.
    void matchStarted() { hovered_ = -1; }

    // After the match's tick: the runaway item, the flights and what reached me, with their sounds.
    void update(bool localFinished);

    void drawCatch(CPage& page);
    void drawFlights(CPage& page);
    void drawSlots(CPage& page);

    void mouseMove(Point at);
    // A left press while the local seat plays: true when the items used it
    // (the runaway item caught, a slot selected, an item used on a seat box).
    bool press(Point at, const SeatTable& seats, const Rect (&seatBoxes)[6]);
    // F1..F5 select a slot, "1".."6" use the selected item on that server seat.
    bool key(int keyCode, const SeatTable& seats);
    // The selected item used on a server seat; true when it was used.
    bool useOn(int serverSeat, const SeatTable& seats);

    int hoveredSlot() const { return hovered_; }
    static Rect slotRect(int n) {
        return Rect::ofSize(kSlotOrigin.x + kSlotStep * n, kSlotOrigin.y, kSlotSize, kSlotSize);
    }

  private:
    void playOnMe(const ItemOnMe& on);
    MatchItems& items() { return match_.items(); }

    Match& match_;
    SoundService& sound_;
    MessageSink& sink_;
    const TickClock& clock_;
    Font* font_ = nullptr;
    const xSprite* item_ = nullptr;
    const xSprite* effect_ = nullptr;
    const xSprite* flying_ = nullptr;
    const xSprite* blowOut_ = nullptr;
    int gameSlot_ = 0;
    int hovered_ = -1;
    int ticks_ = 0;
    uint32_t newItemMs_ = 0, blowOutMs_ = 0;
};

}  // namespace zembla
