// CPlayScr: the play screen of a match — the two pictures with their find
// marks, the reveal transitions, the timer bar, the score gauges, the hint
// gauge and magic eye, the counters, the banners and the cursor — drawn from
// the match's model (Match) into the room's page, and the mouse and keys of
// a match turned into clicks and commands.
//
// Wiring it into the room screen (the host):
//   - Make one with the room's Match, the shared sprites, the sound service,
//     the message sink, the frame clock, and set the game slot, the local
//     seat and the picture folder; setListener() to hear of a picture that
//     cannot be loaded (leave the room, show the text) and of changes to
//     what the previous, next and hint buttons allow.
//   - Every 25 ms logic tick (with the frame-rate limiter's catch-up ticks):
//     update() — it also advances the Match (Match::tick), so nothing else
//     ticks it. Every 3 s: onGaugeFill(localFinished).
//   - Each paint: draw(page) where the play area goes (after the seat boxes),
//     then the host's remaining buttons, then drawTop(page) (hint glow,
//     banner, cursor) last. draw() reads the frame clock and runs the frame's
//     events (half and hurry banners, the clear banner's move to the next
//     picture, the magic eye's phases).
//   - Mouse and keys: mouseMove / mousePress / mouseRelease with the mouse
//     position, key('A' | 'D' | 'S'). A press sends MSG_FOUND or MSG_MISS.
//   - The match's handlers forward: reset() on a new match and on its end,
//     showPicture(0) after Match::begin, setLocalCounters() when the local
//     seat's counters change, onFind() with Match::applyFind's effects,
//     onMagicEyeReply(), startBanner() / stopBanner(), setLocalFinished().
//
// The play screen never draws outside the play area (x 140..882, y 38..596)
// except its own gauges, counters, banners and cursor, whatever the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "match/CAnimation.h"
#include "match/CCheckMan.h"
#include "match/CCursor.h"
#include "match/CMagicEye.h"
#include "match/CMagicGage.h"
#include "match/CScoreGage.h"
#include "match/CScrollMan.h"
#include "match/CTimer.h"
#include "match/MatchPicture.h"
#include "match/PlaySprites.h"
#include "model/match/Match.h"

namespace zembla {

class CPage;
class ItemScreen;
class MessageSink;
class SharedSprites;
class SoundService;
class TickClock;

// What the play screen tells its host.
class PlayScreenListener {
  public:
    // The picture file is missing or unreadable: leave the room and show the text.
    virtual void pictureLoadFailed(std::string_view text) { (void)text; }
    // Whether previous, next and the hint button may be used has changed
    // (a banner, a transition or the magic eye began or ended).
    virtual void roomButtonsChanged() {}
    // The room's opening has played: the settings board may show.
    virtual void openingFinished() {}

  protected:
    ~PlayScreenListener() = default;
};

class CPlayScr {
  public:
    // Drawing order anchors and the counters.
    static constexpr int kCounterX = 928, kCounterY = 722, kCountX = 972, kCountY = 722;
    static constexpr int kCounterFrame = 21, kCountFrame = 31;
    static constexpr int kStampX = 341, kStampY = 234, kStampFrame = 12;
    static constexpr int kClearX = 276, kClearY = 164, kPerfectX = 197, kPerfectY = 7, kPerfectAnimation = 1;
    // The play area's ground under the pictures.
    static constexpr uint16_t kGround = CScrollMan::kGround;

    CPlayScr(Match& match, SharedSprites& sprites, SoundService& sound, MessageSink& sink,
             const TickClock& clock);

    void setListener(PlayScreenListener* listener) { listener_ = listener; }
    // The items of an item game: the runaway item is drawn in the play
    // screen's order (after the gauges, before the counters).
    void setItemScreen(ItemScreen* items) { items_ = items; }
    void setGameSlot(int slot) { slot_ = slot; }
    void setLocalSeat(const LocalSeat& me) { me_ = me; }
    // The folder of the picture files ("pic" beside the program).
    void setPictureFolder(std::string folder) { folder_ = std::move(folder); }

    // ---- match states ----
    // A new match begins or the match is over: banners (but the opening),
    // transitions, the cursor's hurry set, the magic eye's title and the
    // local counters are cleared. The Match itself is the handlers'.
    void reset();
    // The local seat has finished (or left) the match: only the timer shows.
    void setLocalFinished(bool finished) { localFinished_ = finished; }
    // The local seat's counters, which a find's message carries plus one.
    void setLocalCounters(int foundTotal, int foundOnPicture);
    bool playing() const { return match_.inGame() && !localFinished_; }

    // ---- pictures ----
    // Loads the file of match picture n, places it, starts the reveal of a
    // first visit and plays the page sound. False when n is not a picture
    // of the match, or when the file cannot be loaded (the listener hears
    // kPictureMissingText and nothing is shown).
    bool showPicture(int n);
    // "A" / the previous button: only while playing and not locked.
    bool previousPicture();
    // "D" / the next button; skipDone: the next picture not yet done (false
    // when none is left but the shown one).
    bool nextPicture(bool skipDone);
    // A reveal transition, the clear or the perfect banner runs: previous,
    // next and the hint button wait.
    bool switchingLocked() const;
    bool transitionRunning() const { return scroll_[0].running() || scroll_[1].running(); }

    // ---- finds ----
    // What Match::applyFind changed for a broadcast find: the others' find
    // sound, the clear or perfect banner, and in a competitive match the
    // move to the finder's picture.
    void onFind(const FindEffects& effects);

    // ---- hint gauge and magic eye ----
    // One 3-second fill period; plays the "full" sound when it fills up.
    void onGaugeFill(bool localFinished);
    // "S" / the hint button: sends the request when the gauge is full and
    // nothing else runs. True when sent.
    bool requestMagicEye();
    // The server's answer: the pictures meet and blink, the title plays.
    bool onMagicEyeReply(int value);
    // The match has already taken the answer: the title and its sound start.
    void magicEyeOpened();
    // The server took a wrong click: the cursor's wrong-click reaction ends.
    void missAcknowledged();

    // ---- banners and cursor ----
    void startBanner(BannerKind kind);
    void stopBanner() { banner_.stop(); }
    BannerKind banner() const { return banner_.kind(); }
    bool openingPending() const { return openingPending_; }
    void setCursorMode(bool hurry) { cursor_.setHurry(hurry); }

    // ---- clocks ----
    // One 25 ms logic tick: the match's tick and the screen's.
    void update();
    // The frame's events; draw() runs it first.
    void frame();
    // The play area and the play screen's gauges, in drawing order.
    void draw(CPage& page);
    // The hint button's glow, the banner and the cursor: drawn last.
    void drawTop(CPage& page);

    // ---- input ----
    void mouseMove(int x, int y);
    // A left press: inside either picture while playing, a click test.
    void mousePress(int x, int y);
    void mouseRelease(int x, int y);
    // 'A' previous, 'D' next, 'S' magic eye (either case). True when used.
    bool key(char c);

    // ---- what the tests read ----
    const CCursor& cursor() const { return cursor_; }
    const CScrollMan& transition(int side) const { return scroll_[side & 1]; }
    const MatchPicture& picture() const { return picture_; }
    const PlaySprites& sprites() const { return sprites_; }

  private:
    void startTransitions(const PictureShow& show);
    void drawPictures(CPage& page, uint32_t now);
    void drawHints(CPage& page, uint32_t now);
    void drawRoundBanner(CPage& page, uint32_t now);
    void bannerFor(RoundBanner banner);
    void buttonsChanged();

    Match& match_;
    PlaySprites sprites_;
    SoundService& sound_;
    MessageSink& sink_;
    const TickClock& clock_;
    PlayScreenListener* listener_ = nullptr;
    ItemScreen* items_ = nullptr;
    int slot_ = 0;
    LocalSeat me_;
    std::string folder_ = "pic";

    MatchPicture picture_;
    CScrollMan scroll_[2];
    CCheckMan checks_;
    CTimer timer_;
    CScoreGage score_;
    CMagicGage gauge_;
    CMagicEye eye_;
    CAnimation banner_;
    CCursor cursor_;

    bool localFinished_ = false;
    bool openingPending_ = false;
    int foundTotal_ = 0;
    int foundOnPicture_ = 0;
    bool pressed_ = false;
    CCursor::Reaction pressReaction_ = CCursor::Reaction::None;
    MagicEyeFrame eyeFrame_;
    bool wasLocked_ = false;
};

}  // namespace zembla
