// RoomMatchScreen: the match as the room screen shows it. It owns the play
// screen (CPlayScr) and the result board (CResult), implements what the
// match's handlers ask of the screen (MatchView) and what the play screen
// tells its host (PlayScreenListener), and runs the match's part of the room
// screen's 25 ms tick: the play screen's update (which ticks the Match), the
// handlers' tick (a waiting result is applied there), the result board, the
// seat flashes and the hint gauge's 3-second fill.
//
// The room screen (CGameDlg, through MatchScreenHost) paints it in its drawing order, hands it the
// mouse and keys of a match and asks it what previous, next and the hint
// button allow.
#pragma once

#include <array>
#include <cstdint>

#include "match/CPlayScr.h"
#include "match/CResult.h"
#include "match/ItemScreen.h"
#include "match/MatchView.h"

namespace zembla {

class MatchScreenHost;
class Font;
class MatchHandlers;
class MatchResults;
class MessageSink;
class SharedSprites;
class SoundService;
class TickClock;

class RoomMatchScreen final : public MatchView, public PlayScreenListener {
  public:
    // A seat's box flashes this many ticks after the server's game event.
    static constexpr int kSeatFlashTicks = 127;

    struct Parts {
        Match& match;
        MatchResults& results;
        SharedSprites& sprites;
        SoundService& sound;
        MessageSink& sink;
        const TickClock& clock;
        Font& font;
    };

    RoomMatchScreen(MatchScreenHost& room, Parts parts);

    // The handlers whose tick applies a waiting result.
    void setHandlers(MatchHandlers* handlers) { handlers_ = handlers; }
    void setPictureFolder(std::string folder) { play_.setPictureFolder(std::move(folder)); }

    // One 25 ms logic tick of the room screen.
    void tick();
    // The play area, its gauges and counters, then the result board.
    void draw(CPage& page);
    void drawResult(CPage& page) { result_.draw(page); }
    // The seats' flashes over their boxes (a cleared picture, a shield, a reflection).
    void drawSeatFlashes(CPage& page);
    // The items in the air, drawn before the room's remaining buttons.
    void drawFlights(CPage& page) { items_.drawFlights(page); }
    // The item slots, drawn after them.
    void drawSlots(CPage& page) { items_.drawSlots(page); }
    // The hint button's glow, the banner and the cursor: drawn last.
    void drawTop(CPage& page) { play_.drawTop(page); }

    // The local seat plays the running match.
    bool localPlaying() const;
    // Previous and next may be used (the in-match branch of the room buttons).
    bool switchingAllowed() const;
    // The hint gauge is full and the local seat plays.
    bool hintReady() const;
    int flashTicksLeft(int tableIndex) const { return flashes_[size_t(tableIndex)]; }

    void mouseMove(int x, int y);
    // A left press: a click test when it falls on a picture while playing.
    void mousePress(int x, int y);
    void mouseRelease(int x, int y) { play_.mouseRelease(x, y); }
    // 'A', 'D', 'S' (either case) while the local seat plays.
    bool key(char c);
    // F1..F5 and "1".."6": the item slots and their use, while the local seat plays.
    bool itemKey(int keyCode);
    bool previousPicture() { return play_.previousPicture(); }
    bool nextPicture() { return play_.nextPicture(false); }
    bool requestMagicEye() { return play_.requestMagicEye(); }

    // Back in the lobby: nothing of a match stays on the screen.
    void leftRoom();
    // An event point was gained: "+1" rises over the play area for a moment.
    static constexpr uint32_t kPointGainedMs = 1500;
    void showPointGained();
    bool pointGainedShown() const;

    // --- MatchView -----------------------------------------------------------
    void matchStarted() override;
    void findApplied(int finderTableIndex, const FindEffects& effects) override;
    void missAcknowledged() override { play_.missAcknowledged(); }
    void magicEyeOpened() override { play_.magicEyeOpened(); }
    void seatFlash(int tableIndex) override;
    void resultShown(bool won) override;
    void matchOver() override;
    void itemAppeared() override;
    void itemLaunched() override;
    void seatItemsChanged(int tableIndex, SeatItemEvent event) override;

    // --- PlayScreenListener --------------------------------------------------
    void pictureLoadFailed(std::string_view text) override;
    void roomButtonsChanged() override;

    const CPlayScr& play() const { return play_; }
    const ItemScreen& itemScreen() const { return items_; }
    int shieldFlashLeft(int tableIndex) const { return shields_[size_t(tableIndex)]; }
    int reflectFlashLeft(int tableIndex) const { return reflects_[size_t(tableIndex)]; }

  private:
    void fillGauge();
    void drawPointGained(CPage& page);

    MatchScreenHost& room_;
    Match& match_;
    MatchResults& results_;
    SoundService& sound_;
    const TickClock& clock_;
    MatchHandlers* handlers_ = nullptr;
    Font& font_;
    bool pointGained_ = false;
    uint32_t pointGainedAt_ = 0;
    CPlayScr play_;
    CResult result_;
    ItemScreen items_;
    std::array<int, 6> flashes_{};
    std::array<int, 6> shields_{};   // a shield's flash: ticks left
    std::array<int, 6> reflects_{};  // a reflection's flash: ticks left
    uint32_t lastFillMs_ = 0;
    int flashTick_ = 0;
};

}  // namespace zembla
