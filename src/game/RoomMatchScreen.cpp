#include "game/RoomMatchScreen.h"

#include "app/SharedSprites.h"
#include "app/ShellServices.h"
#include "game/GameRoomLayout.h"
#include "game/MatchScreenHost.h"
#include "gfx/CPage.h"
#include "match/MatchHandlers.h"
#include "model/core/TickClock.h"
#include "model/results/MatchResults.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"

namespace zembla {

namespace {
// A flashing box is lit for 8 ticks, then dark for 8.
constexpr int kFlashPeriod = 16;
// A lit box is framed in light yellow.
constexpr Rgb kFlashInk{255, 230, 90};
constexpr int kFlashWidth = 3;
}  // namespace

RoomMatchScreen::RoomMatchScreen(MatchScreenHost& room, Parts parts)
    : room_(room),
      match_(parts.match),
      results_(parts.results),
      sound_(parts.sound),
      clock_(parts.clock),
      play_(parts.match, parts.sprites, parts.sound, parts.sink, parts.clock),
      result_(parts.results, parts.font, parts.sound, parts.clock) {
    play_.setListener(this);
    result_.setArt({parts.sprites.get("Result.spr"), parts.sprites.get("lvlupeffect.spr"),
                    parts.sprites.get("StraightWin.spr")});
}

// ---- the tick ----

void RoomMatchScreen::tick() {
    play_.update();
    if (handlers_) handlers_->onTick();
    result_.update();
    for (int& f : flashes_)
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
    while (now - lastFillMs_ >= kGaugeFillMs) {
        lastFillMs_ += kGaugeFillMs;
        play_.onGaugeFill(room_.room().seats().me().finished);
    }
}

// ---- what the room buttons allow ----

bool RoomMatchScreen::localPlaying() const {
    const Player& me = room_.room().seats().me();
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
}

void RoomMatchScreen::drawSeatFlashes(CPage& page) {
    for (int t = 0; t < int(flashes_.size()); ++t) {
        const int left = flashes_[size_t(t)];
        if (left <= 0 || (kSeatFlashTicks - left) % kFlashPeriod >= kFlashPeriod / 2) continue;
        const Rect r = room::seatBox(t);
        const uint16_t ink = kFlashInk.to555();
        const int l = r.left, tp = r.top, rt = r.right - 1, b = r.bottom - 1, w = kFlashWidth - 1;
        page.fillRect(l, tp, rt, tp + w, ink);
        page.fillRect(l, b - w, rt, b, ink);
        page.fillRect(l, tp, l + w, b, ink);
        page.fillRect(rt - w, tp, rt, b, ink);
    }
}

// ---- input ----

void RoomMatchScreen::mousePress(int x, int y) {
    if (localPlaying()) play_.mousePress(x, y);
}

bool RoomMatchScreen::key(char c) {
    if (!localPlaying()) return false;
    return play_.key(c);
}

void RoomMatchScreen::leftRoom() {
    match_.reset();
    results_.clear();
    play_.reset();
    play_.stopBanner();
    flashes_.fill(0);
}

// ---- MatchView ----

void RoomMatchScreen::matchStarted() {
    const SessionState& session = room_.session();
    play_.setGameSlot(session.gameSlot);
    LocalSeat me;
    me.room = room_.room().info().room;
    me.serverSeat = room_.room().seats().mySeat();
    me.userId = session.localUser.userId;
    play_.setLocalSeat(me);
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
    play_.setLocalFinished(true);
    play_.setCursorMode(false);
    room_.refreshRoomButtons();
    room_.takeFocus(true);
    room_.repaint();
}

void RoomMatchScreen::matchOver() {
    play_.stopBanner();
    play_.reset();
    flashes_.fill(0);
    sound_.stopMusic();
    sound_.playMusic(Music::Lobby);
    room_.holdOpening();
    room_.refreshRoom();
}

// ---- PlayScreenListener ----

void RoomMatchScreen::pictureLoadFailed(std::string_view text) {
    room_.leaveWithMessage(text);
}

void RoomMatchScreen::roomButtonsChanged() {
    room_.refreshRoomButtons();
}

}  // namespace zembla
