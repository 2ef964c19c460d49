// Match: the state of one match as the local user plays it, advanced by the
// injected clock and drawn from one seeded random source, so the same seed
// and the same inputs replay the same match. It holds no drawing and sends
// nothing: operations return what the view should show and what the client
// should send.
//
//   waiting --begin--> playing --(result applied)--> finished --end--> waiting
//
// The seat table (ids, counters, teams of every seat) is the room's; the
// match takes what it needs from the start information and the callers.
#pragma once

#include <cstdint>

#include "model/core/SeededRandom.h"
#include "model/core/TickClock.h"
#include "model/match/FindMarks.h"
#include "model/match/HintGauge.h"
#include "model/match/HitTester.h"
#include "model/match/ItemHints.h"
#include "model/match/MagicEyeState.h"
#include "model/match/MatchItems.h"
#include "model/match/MatchLength.h"
#include "model/match/MatchTimer.h"
#include "model/match/PictureSwitcher.h"
#include "model/match/ScoreGauge.h"
#include "model/match/ShownPicture.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomRecords.h"

namespace zembla {

// Who the local user is in the messages of this room.
struct LocalSeat {
    int32_t room = 0;
    int32_t serverSeat = 0;
    RawId<20> userId;
};

enum class RoundBanner : uint8_t { None, Clear, Perfect };
inline constexpr uint32_t kClearBannerMs = 1800;
inline constexpr uint32_t kPerfectBannerMs = 2800;

// A click and what to send for it.
struct ClickOutcome {
    ClickResult result;
    bool sendFound = false;
    MsgFound found;
    bool sendMiss = false;
    MsgMiss miss;
    RoundBanner banner = RoundBanner::None;  // the find finished the picture
};

// A find the server broadcast, with the finder resolved in the seat table.
struct FindBroadcast {
    int finderTableIndex = 0;  // 0 = the local user
    int finderServerSeat = 0;
    int finderTeam = 0;
    int finderFoundTotal = 0;  // from the broadcast
    int picture = 0;
    int difference = 0;
};

// The team bars need every seat's finds, departed ones included: the room
// sets them. Without a team the finder's bar is set here.
struct FindEffects {
    bool ignored = false;          // no match running, or a picture or difference out of range
    bool marked = false;           // a mark was added to the local view
    bool playOthersSound = false;  // another player's find seen here
    int followPicture = -1;        // competitive: show this picture (the room plays one picture)
    RoundBanner banner = RoundBanner::None;
};

struct FrameEvents {
    TimerEvents timer;
    MagicEyeFrame magicEye;
    bool bannerEnded = false;
    // The clear banner ended: show this picture next; -1 with allDone when
    // no picture is left to play.
    int nextPicture = -1;
    bool allDone = false;
};

class Match {
  public:
    Match(const TickClock& clock, uint64_t seed)
        : clock_(clock), random_(seed), hitTester_(clock), items_(random_, clock) {}

    // ---- states ----
    // The server's start: pictures, length, the local seat's team and bonus.
    void begin(const GameStart& start, int timeOption, bool competitive, const LocalSeat& me);
    // The local result is in: the round stops, the timer rewinds, the gauge,
    // hints and magic eye are cleared.
    void applyResult();
    // The server ended the match (or the room was left): back to waiting.
    void reset();

    bool inGame() const { return inGame_; }
    bool roundRunning() const { return roundRunning_; }
    uint32_t startMs() const { return startMs_; }
    uint32_t matchMs() const { return length_.matchMs; }
    const MatchLength& length() const { return length_; }
    int tickCount() const { return tick_; }
    int pictureCount() const { return switcher_.pictureCount(); }
    const PictureEntry& picture(int i) const { return pictures_[i]; }
    int localTeam() const { return localTeam_; }
    bool gaugeBonus() const { return gaugeBonus_; }
    bool competitive() const { return competitive_; }
    const TickClock& clock() const { return clock_; }

    // ---- clocks ----
    // One 25 ms logic tick.
    void tick();
    // One frame of the play screen.
    FrameEvents frame();

    // ---- pictures ----
    int previousPicture() const { return switcher_.previousIndex(); }
    int nextPicture() const { return switcher_.nextIndex(); }
    int nextUndonePicture() const { return switcher_.nextUndoneIndex(marks_); }
    // Shows picture n whose file the view has loaded; the find log starts empty.
    PictureShow showPicture(int n, const PictureGeometry& geometry);
    const ShownPicture& shown() const { return shown_; }
    bool pictureDone() const { return pictureDone_; }
    // The picture could not be loaded: nothing is shown.
    void unloadPicture() { shown_.unload(); }

    // ---- clicks and finds ----
    // A left press of the cursor drawn at (x, y); counters are the local
    // seat's finds so far (the message carries them plus one).
    ClickOutcome press(int drawnX, int drawnY, int foundTotal, int foundOnPicture);
    FindEffects applyFind(const FindBroadcast& find);
    RoundBanner banner() const { return banner_; }
    // When the running clear or perfect banner started (the frame clock).
    uint32_t bannerStartMs() const { return bannerStartMs_; }

    // ---- hint gauge and magic eye ----
    HintGauge::Change fillGauge(bool localFinished) {
        return gauge_.fill(inGame_, localFinished, gaugeBonus_);
    }
    bool canRequestMagicEye(bool transitionRunning) const;
    MsgMagicEyeRequest magicEyeRequest(const LocalSeat& me) const;
    // The server's answer: the gauge takes its value and the eye opens.
    bool onMagicEyeReply(int value);

    const FindMarks& marks() const { return marks_; }
    const FindLog& findLog() const { return findLog_; }
    const MatchTimer& timer() const { return timer_; }
    ScoreGauge& scoreGauge() { return scoreGauge_; }
    const HintGauge& hintGauge() const { return gauge_; }
    const MagicEyeState& magicEye() const { return magicEye_; }
    ItemHints& hints() { return hints_; }
    SeededRandom& random() { return random_; }

    // ---- items (an item game) ----
    MatchItems& items() { return items_; }
    const MatchItems& items() const { return items_; }
    // The selected slot item used on a seat (the local one: on myself).
    ItemUse useItemOn(int serverSeat, const SeatTable& seats) {
        return items_.useSelectedOn(serverSeat, seats, me_, hints_, shown_, marks_);
    }
    // The items' part of a 25 ms tick.
    const ItemTick& tickItems(bool localFinished) {
        return items_.tick(localFinished, hints_, shown_, marks_);
    }

  private:
    FindMarker markerFor(int finderTableIndex, int finderServerSeat, int finderTeam);
    RoundBanner bannerAfterFind(int picture);

    const TickClock& clock_;
    SeededRandom random_;
    HitTester hitTester_;
    FindMarks marks_;
    FindLog findLog_;
    MatchTimer timer_;
    ScoreGauge scoreGauge_;
    HintGauge gauge_;
    MagicEyeState magicEye_;
    ItemHints hints_;
    MatchItems items_;
    PictureSwitcher switcher_;
    ShownPicture shown_;

    bool inGame_ = false;
    bool roundRunning_ = false;
    int tick_ = 0;
    uint32_t startMs_ = 0;
    MatchLength length_;
    PictureEntry pictures_[kMaxPictures];
    bool competitive_ = false;
    LocalSeat me_;
    int localServerSeat_ = 0;
    int localTeam_ = 0;
    bool gaugeBonus_ = false;
    bool pictureDone_ = false;
    RoundBanner banner_ = RoundBanner::None;
    uint32_t bannerStartMs_ = 0;
};

}  // namespace zembla
