/*
 * Runs the match inside the room screen: it owns the play, item and result screens, feeds them the
 * tick, input and the match model's events, and asks the hosting room screen for redraws, focus,
 * the opening and leaving. Whether the local seat plays is read from the room's own seat record,
 * and that gates input and picture drawing. Per-seat counters for the find flash, the shield and
 * the reflection count down once a tick; all three are cleared on leaving the room, the find flash
 * also at a match's start and end. The hint gauge fills on clock periods, not ticks.
 */
#include "game/RoomMatchScreen.h"

#include "app/SharedSprites.h"
#include "app/ShellServices.h"
#include "game/GameRoomLayout.h"
#include "game/MatchScreenHost.h"
#include "gfx/CPage.h"
#include "match/MatchHandlers.h"
#include "model/core/TickClock.h"
#include "model/match/HintGauge.h"
#include "model/results/MatchResults.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"

namespace zembla {

namespace {
// A flashing box is lit for 8 ticks, then dark for 8.
constexpr int kFlashPeriod = 16;
// A lit box is framed in light yellow.
constexpr Rgb kFlashInk{255, 230, 90};
constexpr int kFlashWidth = 3;
// A shield's flash frames the box in sky blue, a reflection's in plum, fading with the ticks left.
constexpr Rgb kShieldInk{110, 190, 255};
constexpr Rgb kReflectInk{200, 120, 230};
constexpr int kItemFlashTicks = 31;

// Draws a frame width pixels thick inside r, taking r's right and bottom as one past the box.
void frameBox(CPage& page, const Rect& r, uint16_t ink, int width) {
    const int l = r.left, tp = r.top, rt = r.right - 1, b = r.bottom - 1, w = width - 1;
    page.fillRect(l, tp, rt, tp + w, ink);
    page.fillRect(l, b - w, rt, b, ink);
    page.fillRect(l, tp, l + w, b, ink);
    page.fillRect(rt - w, tp, rt, b, ink);
}

// Where a flight leaves or reaches a seat box: the middle of its character.
std::array<Point, 6> seatPoints() {
    std::array<Point, 6> points{};
    for (int t = 0; t < 6; ++t) {
        const Rect box = room::seatBox(t);
        // Each seat's point is 44, 34 from its box's corner, inside the character area.
        points[size_t(t)] = {box.left + 44, box.top + 34};
    }
    return points;
}
}  // namespace

RoomMatchScreen::RoomMatchScreen(MatchScreenHost& room, Parts parts)
    : room_(room),
      match_(parts.match),
      results_(parts.results),
      sound_(parts.sound),
      clock_(parts.clock),
      font_(parts.font),
      play_(parts.match, parts.sprites, parts.sound, parts.sink, parts.clock),
      result_(parts.results, parts.font, parts.sound, parts.clock),
      items_(parts.match, parts.sprites, parts.sound, parts.sink, parts.clock) {
    // The play screen reports back to this object and hands item work to items_; both links are
    // set here, before any tick.
    play_.setListener(this);
    play_.setItemScreen(&items_);
    items_.setFont(&parts.font);
    items_.setSeatPoints(seatPoints());
    result_.setArt({parts.sprites.get("Result.spr"), parts.sprites.get("lvlupeffect.spr"),
                    parts.sprites.get("StraightWin.spr")});
}

// ---- the tick ----

void RoomMatchScreen::tick() {
    play_.update();
    if (handlers_) handlers_->onTick();
    items_.update(!localPlaying());
    result_.update();
    // All three per-seat counters drop by one a tick and stop at zero.
    for (auto* counts : {&flashes_, &shields_, &reflects_})
        for (int& f : *counts)
            if (f > 0) --f;
    ++flashTick_;
    fillGauge();
}

void RoomMatchScreen::fillGauge() {
    const uint32_t now = clock_.nowMs();
    if (!match_.inGame()) {
        lastFillMs_ = now;
        return;
    }
    // Catches up in whole periods: with a 1000 ms period and 2500 ms elapsed, two fills run and
    // 500 ms carry over; outside a game the mark follows the clock so no backlog builds up.
    while (now - lastFillMs_ >= kHintFillPeriodMs) {
        lastFillMs_ += kHintFillPeriodMs;
        play_.onGaugeFill(room_.room().seats().me().finished);
    }
}

// ---- what the room buttons allow ----

bool RoomMatchScreen::localPlaying() const {
    const Player& me = room_.room().seats().me();
    // Playing means in a game, taking part, still playing and not finished; the input paths and
    // the switching and hint checks all start from this.
    return match_.inGame() && me.participating && me.playing && !me.finished;
}

bool RoomMatchScreen::switchingAllowed() const {
    return localPlaying() && !play_.switchingLocked() && !match_.magicEye().active();
}

bool RoomMatchScreen::hintReady() const {
    return localPlaying() && match_.hintGauge().full();
}

// ---- drawing ----

void RoomMatchScreen::draw(CPage& page) {
    // The play screen draws the timer always and the pictures while the
    // local seat plays; the room's own state says when that is.
    play_.setLocalFinished(!localPlaying());
    play_.draw(page);
    drawPointGained(page);
}

void RoomMatchScreen::showPointGained() {
    pointGained_ = true;
    pointGainedAt_ = clock_.nowMs();
}

bool RoomMatchScreen::pointGainedShown() const {
    return pointGained_ && clock_.nowMs() - pointGainedAt_ < kPointGainedMs;
}

void RoomMatchScreen::drawPointGained(CPage& page) {
    if (!pointGainedShown()) return;
    static constexpr uint16_t kInk = Rgb{255, 230, 90}.to555();
    static constexpr int kX = 490, kY = 330, kRiseMsPerPixel = 30;
    // The text rises one pixel every 30 ms from y 330 while pointGainedShown holds.
    font_.draw(page, kX, kY - int((clock_.nowMs() - pointGainedAt_) / kRiseMsPerPixel), "+1 포인트", kInk);
}

void RoomMatchScreen::drawSeatFlashes(CPage& page) {
    for (int t = 0; t < int(flashes_.size()); ++t) {
        const int left = flashes_[size_t(t)];
        // A box is lit while the ticks spent since kSeatFlashTicks fall in the first half of a
        // 16-tick period, so it shows for 8 ticks and is dark for 8.
        if (left <= 0 || (kSeatFlashTicks - left) % kFlashPeriod >= kFlashPeriod / 2) continue;
        frameBox(page, room::seatBox(t), kFlashInk.to555(), kFlashWidth);
    }
    for (int t = 0; t < int(shields_.size()); ++t) {
        const Rect inner = room::seatBox(t);
        // Wider while fresh: 1 to 4 pixels as the flash runs out.
        if (shields_[size_t(t)] > 0)
            frameBox(page, inner, kShieldInk.to555(), 1 + shields_[size_t(t)] * 3 / kItemFlashTicks);
        if (reflects_[size_t(t)] > 0)
            frameBox(page, inner, kReflectInk.to555(), 1 + reflects_[size_t(t)] * 3 / kItemFlashTicks);
    }
}

// ---- input ----

void RoomMatchScreen::mousePress(int x, int y) {
    if (!localPlaying()) return;
    Rect boxes[6];
    for (int t = 0; t < 6; ++t) boxes[t] = room::seatBox(t);
    // The item screen sees a press first; when it takes the press, the play screen never gets it.
    if (items_.press({x, y}, room_.room().seats(), boxes)) {
        room_.repaint();
        return;
    }
    play_.mousePress(x, y);
}

void RoomMatchScreen::mouseMove(int x, int y) {
    play_.mouseMove(x, y);
    items_.mouseMove({x, y});
}

bool RoomMatchScreen::itemKey(int keyCode) {
    return localPlaying() && items_.key(keyCode, room_.room().seats());
}

bool RoomMatchScreen::key(char c) {
    if (!localPlaying()) return false;
    return play_.key(c);
}

void RoomMatchScreen::leftRoom() {
    // Leaving clears the match and result models and every per-seat counter, so the next room
    // starts with no leftover flash or banner.
    pointGained_ = false;
    match_.reset();
    results_.clear();
    play_.reset();
    play_.stopBanner();
    flashes_.fill(0);
    shields_.fill(0);
    reflects_.fill(0);
}

// ---- MatchView ----

void RoomMatchScreen::matchStarted() {
    const SessionState& session = room_.session();
    // The play and item screens get the game slot and the local seat before play_.reset, and the
    // gauge mark is restarted so filling counts from this moment.
    play_.setGameSlot(session.gameSlot);
    LocalSeat me;
    me.room = room_.room().info().room;
    me.serverSeat = room_.room().seats().mySeat();
    me.userId = session.localUser.userId;
    play_.setLocalSeat(me);
    items_.setGameSlot(session.gameSlot);
    items_.matchStarted();
    play_.reset();
    play_.setLocalFinished(!localPlaying());
    flashes_.fill(0);
    lastFillMs_ = clock_.nowMs();
    room_.stopOpening();
    // A picture that cannot be loaded leaves the room (pictureLoadFailed).
    if (localPlaying() && !play_.showPicture(0) && !room_.inRoom()) return;
    room_.refreshRoomButtons();
    sound_.stopMusic();
    sound_.playMusic(Music::Match);
    room_.takeFocus(false);
    play_.stopBanner();
    play_.startBanner(BannerKind::Start);
    room_.repaint();
}

void RoomMatchScreen::findApplied(int finderTableIndex, const FindEffects& effects) {
    // Only a find by table index 0, the local seat, updates the counters shown, read from its seat
    // record after the model applied the find.
    if (finderTableIndex == 0) {
        const Player& me = room_.room().seats().me();
        play_.setLocalCounters(me.foundTotal, me.foundOnPicture);
    }
    play_.onFind(effects);
    room_.repaint();
}

void RoomMatchScreen::seatFlash(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= int(flashes_.size())) return;
    flashes_[size_t(tableIndex)] = kSeatFlashTicks;
    room_.repaint();
}

void RoomMatchScreen::resultShown(bool won) {
    sound_.stopMusic();
    play_.stopBanner();
    play_.startBanner(won ? BannerKind::Win : BannerKind::Lose);
    // After the result the local seat counts as finished for drawing, and the focus is taken
    // unless the chat line holds it.
    play_.setLocalFinished(true);
    play_.setCursorMode(false);
    room_.refreshRoomButtons();
    room_.takeFocus(true);
    room_.repaint();
}

void RoomMatchScreen::matchOver() {
    play_.stopBanner();
    // The end clears the banner, the play screen and the find flashes, switches to the lobby music
    // and holds the opening, then the whole room is redrawn.
    play_.reset();
    flashes_.fill(0);
    sound_.stopMusic();
    sound_.playMusic(Music::Lobby);
    room_.holdOpening();
    room_.refreshRoom();
}

void RoomMatchScreen::itemAppeared() {
    sound_.play(GameSound::Dog1);
    room_.repaint();
}

void RoomMatchScreen::itemLaunched() {
    sound_.play(GameSound::FlyingItem);
    room_.repaint();
}

void RoomMatchScreen::seatItemsChanged(int tableIndex, SeatItemEvent event) {
    // Out-of-range table indices are ignored; any other event than shield or reflect only
    // repaints.
    if (tableIndex < 0 || tableIndex >= int(shields_.size())) return;
    if (event == SeatItemEvent::Shield) shields_[size_t(tableIndex)] = kItemFlashTicks;
    if (event == SeatItemEvent::Reflect) reflects_[size_t(tableIndex)] = kItemFlashTicks;
    room_.repaint();
}

// ---- PlayScreenListener ----

void RoomMatchScreen::pictureLoadFailed(std::string_view text) {
    room_.leaveWithMessage(text);
}

void RoomMatchScreen::roomButtonsChanged() {
    room_.refreshRoomButtons();
}

}  // namespace zembla
