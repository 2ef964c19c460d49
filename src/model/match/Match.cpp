/*
 * Runs one match for the local user. begin resets every part, then fills the pictures, the local
 * seat, the team and the score gauge from the server's start. tick and frame advance the timers,
 * gauges, hints, magic eye and banners on the shared clock, and showPicture moves between
 * pictures. press turns a local click into marks plus an outgoing find or miss message, and
 * applyFind folds the server's broadcast finds into the same marks and find log. applyResult stops
 * the round but keeps marks and pictures; reset clears everything.
 */
#include "model/match/Match.h"

#include "model/match/MatchStart.h"

namespace zembla {

void Match::begin(const GameStart& start, int timeOption, bool competitive, const LocalSeat& me) {
    // reset runs first so nothing from an earlier match survives, and only then are the running
    // flags set.
    reset();
    inGame_ = true;
    roundRunning_ = true;
    competitive_ = competitive;
    me_ = me;
    length_ = MatchLength::forTimeOption(timeOption);

    // The server's count is clamped to kMaxPictures so the copy stays inside pictures_. Entries
    // past the count are blanked, so they never hold a picture from an earlier match.
    const int count = start.pictureCount <= kMaxPictures ? start.pictureCount : kMaxPictures;
    switcher_.reset(count);
    for (int i = 0; i < kMaxPictures; ++i) pictures_[i] = i < count ? start.pictures[i] : PictureEntry{};

    // An out-of-range server seat falls back to seat 0, which keeps the index into start.seats in
    // bounds.
    localServerSeat_ = me.serverSeat >= 0 && me.serverSeat < kSeats ? me.serverSeat : 0;
    const SeatState& mine = start.seats[localServerSeat_];
    localTeam_ = MatchStart::teamOf(mine);
    gaugeBonus_ = mine.startFlag != 0;

    // Team 0 means individual play: the score gauge is set up around the local server seat.
    if (localTeam_ == 0) {
        scoreGauge_.setUp(count, ScoreGaugeMode::Individual, localServerSeat_);
    } else {
        // Members are counted per team from teamOf, indexed 0..3, so team 0 is counted but ignored
        // below. Seats whose start id is empty are skipped.
        int members[4] = {};
        for (int s = 0; s < kSeats; ++s)
            if (!start.userIds[s].empty()) ++members[MatchStart::teamOf(start.seats[s])];
        int teams[3] = {};
        int playing = 0;
        // Teams 1..3 that have members are listed in order. For example, members only in teams 1
        // and 3 give teams = {1, 3} and playing = 2, so TwoTeams mode is used. The gauge takes the
        // local team zero-based (localTeam_ - 1).
        for (int t = 1; t <= 3; ++t)
            if (members[t] > 0) teams[playing++] = t;
        const auto mode = playing <= 2 ? ScoreGaugeMode::TwoTeams : ScoreGaugeMode::ThreeTeams;
        scoreGauge_.setUp(count, mode, localTeam_ - 1, teams[0], teams[1]);
    }
    // startMs_ is the zero point that frame measures the timer's progress from.
    startMs_ = clock_.nowMs();
}

// Marks, the find log and the pictures are kept here so the result can still show them; only reset
// clears them.
void Match::applyResult() {
    inGame_ = false;
    roundRunning_ = false;
    timer_.startRewind();
    gauge_.clear();
    hints_.clear();
    items_.clear();
    // The eye is cancelled against the current placement while the picture is still loaded.
    magicEye_.cancel(shown_.placement);
}

void Match::reset() {
    inGame_ = false;
    roundRunning_ = false;
    tick_ = 0;
    marks_.reset();
    findLog_.clear();
    timer_.reset();
    scoreGauge_.resetBars();
    gauge_.clear();
    hints_.clear();
    items_.clear();
    magicEye_.reset();
    hitTester_.reset();
    // A count of 0 makes pictureCount read 0 until the next begin.
    switcher_.reset(0);
    shown_.unload();
    pictureDone_ = false;
    banner_ = RoundBanner::None;
}

void Match::tick() {
    ++tick_;
    timer_.tick();
    scoreGauge_.tick();
    gauge_.tick();
}

FrameEvents Match::frame() {
    FrameEvents events;
    const uint32_t now = clock_.nowMs();
    // The timer uses elapsed time since startMs_ against the match length; after applyResult,
    // roundRunning_ is false.
    events.timer = timer_.update(roundRunning_, now, startMs_, length_.matchMs);
    events.magicEye = magicEye_.update(now, shown_.placement);
    hints_.update(now);
    // Banner ages come from unsigned subtraction from bannerStartMs_: a Clear banner lasts 1800 ms
    // and a Perfect one 2800 ms.
    if (banner_ == RoundBanner::Clear && now - bannerStartMs_ >= kClearBannerMs) {
        banner_ = RoundBanner::None;
        events.bannerEnded = true;
        // When a Clear banner ends, the next undone picture is chosen; -1 means none is left, so
        // the match is marked done. A Perfect banner ends without choosing a picture.
        events.nextPicture = switcher_.nextUndoneIndex(marks_);
        if (events.nextPicture < 0) {
            pictureDone_ = true;
            events.allDone = true;
        }
    } else if (banner_ == RoundBanner::Perfect && now - bannerStartMs_ >= kPerfectBannerMs) {
        banner_ = RoundBanner::None;
        events.bannerEnded = true;
    }
    return events;
}

PictureShow Match::showPicture(int n, const PictureGeometry& geometry) {
    PictureShow show = switcher_.begin(n, marks_, random_);
    // A negative index from the switcher means nothing is shown, and every state stays as it was.
    if (show.index < 0) return show;
    hints_.clear();
    // The eye is cancelled before load, because load replaces shown_.placement.
    magicEye_.cancel(shown_.placement);
    findLog_.clear();
    shown_.load(n, pictures_[n], geometry, random_);
    switcher_.finish(show, random_);
    pictureDone_ = show.pictureDone;
    return show;
}

// Team games mark by team and competitive games by server seat; otherwise the marker draws from
// random_, which moves the seeded sequence on.
FindMarker Match::markerFor(int finderTableIndex, int finderServerSeat, int finderTeam) {
    if (localTeam_ != 0) return FindMarker::team(finderTableIndex, finderTeam);
    if (competitive_) return FindMarker::competitive(finderTableIndex, finderServerSeat);
    return FindMarker::individual(finderTableIndex, random_);
}

RoundBanner Match::bannerAfterFind(int picture) {
    // A banner starts only when the find completes the picture on screen.
    if (picture != shown_.index || !marks_.isPictureDone(picture)) return RoundBanner::None;
    // A competitive match always gets Clear; Perfect needs every picture done in a non-competitive
    // one.
    const bool perfect = !competitive_ && marks_.areAllPicturesDone(switcher_.pictureCount());
    banner_ = perfect ? RoundBanner::Perfect : RoundBanner::Clear;
    bannerStartMs_ = clock_.nowMs();
    return banner_;
}

ClickOutcome Match::press(int drawnX, int drawnY, int foundTotal, int foundOnPicture) {
    ClickOutcome out;
    // Outside a running round, the outcome comes back empty and nothing is sent.
    if (!inGame_ || !roundRunning_) return out;
    out.result = hitTester_.testCursorPress(shown_, marks_, drawnX, drawnY, banner_ != RoundBanner::None);
    const ClickResult& r = out.result;
    const uint32_t now = clock_.nowMs();
    if (r.verdict == ClickVerdict::Found) {
        const int k = r.difference;
        // The find log records the team in team games, the local server seat in competitive
        // individual play, and 0 otherwise.
        const int finder = localTeam_ == 0 ? (competitive_ ? localServerSeat_ : 0) : localTeam_;
        findLog_.set(k, uint8_t(finder));
        hints_.cancelFor(k);
        marks_.markFound(markerFor(0, localServerSeat_, localTeam_), shown_.index, k, true, r.side, now);
        out.banner = bannerAfterFind(shown_.index);
        out.sendFound = true;
        out.found.room = int16_t(me_.room);
        out.found.seat = int16_t(me_.serverSeat);
        out.found.userId = me_.userId;
        out.found.picture = uint8_t(shown_.index);
        // Counters are sent plus one: a foundTotal of 4 goes out as score 5.
        out.found.score = uint8_t(foundTotal + 1);
        out.found.found = uint8_t(foundOnPicture + 1);
        out.found.difference = uint8_t(k);
        out.found.x = int16_t(r.localX);
        out.found.y = int16_t(r.localY);
    } else if (r.verdict == ClickVerdict::Missed) {
        // A miss marks the click position; its message carries only the room, seat and user id.
        marks_.markWrong(r.x, r.y, now);
        out.sendMiss = true;
        out.miss.room = me_.room;
        out.miss.seat = me_.serverSeat;
        out.miss.userId = me_.userId;
    }
    return out;
}

FindEffects Match::applyFind(const FindBroadcast& f) {
    FindEffects fx;
    // Out-of-range pictures or differences are flagged as ignored before any state or index is
    // touched.
    if (!inGame_ || f.picture < 0 || f.picture >= switcher_.pictureCount() || f.difference < 0 ||
        f.difference >= kDifferences) {
        fx.ignored = true;
        return fx;
    }
    const bool local = f.finderTableIndex == 0;
    bool record;
    uint8_t logFinder;
    if (localTeam_ == 0) {
        // Without teams, the finder's score bar is set from every valid broadcast. The find is
        // recorded only in competitive play, where a find on another picture asks the view to
        // follow it.
        scoreGauge_.setBar(f.finderServerSeat, f.finderFoundTotal);
        record = competitive_;
        logFinder = uint8_t(f.finderServerSeat);
        if (competitive_ && f.picture != shown_.index) fx.followPicture = f.picture;
    } else {
        // In team games, a find is recorded when the match is competitive or the finder is on the
        // local team.
        record = competitive_ || f.finderTeam == localTeam_;
        logFinder = uint8_t(f.finderTeam);
    }
    if (!record) return fx;
    if (f.picture == shown_.index) findLog_.set(f.difference, logFinder);
    // The local user's own find was already marked when press handled it, so it stops after the
    // log entry.
    if (local) return fx;
    fx.playOthersSound = true;
    const uint32_t now = clock_.nowMs();
    fx.marked = marks_.markFound(markerFor(f.finderTableIndex, f.finderServerSeat, f.finderTeam), f.picture,
                                 f.difference, false, -1, now);
    // A banner is considered only when a mark was actually added.
    if (fx.marked) fx.banner = bannerAfterFind(f.picture);
    return fx;
}

bool Match::canRequestMagicEye(bool transitionRunning) const {
    // A Perfect banner does not block a request; a Clear one does.
    return inGame_ && shown_.loaded && banner_ != RoundBanner::Clear && !magicEye_.active() &&
           !transitionRunning && gauge_.buttonEnabled();
}

MsgMagicEyeRequest Match::magicEyeRequest(const LocalSeat& me) const {
    MsgMagicEyeRequest msg;
    msg.room = me.room;
    msg.seat = uint8_t(me.serverSeat);
    return msg;
}

bool Match::onMagicEyeReply(int value) {
    // The reply rechecks the state, because the round may have changed since the request. When it
    // returns false, the gauge keeps its value.
    if (!inGame_ || !shown_.loaded || banner_ == RoundBanner::Clear || magicEye_.active()) return false;
    magicEye_.start(shown_.placement, clock_.nowMs(), gaugeBonus_);
    gauge_.set(value);
    return true;
}

}  // namespace zembla
