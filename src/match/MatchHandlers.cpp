#include "match/MatchHandlers.h"

#include "chat/ChatForms.h"
#include "model/match/MatchStart.h"

namespace zembla {

namespace {

// A match neither fetches nor deletes the room's pictures, and a seat
// reports its count only when its download ends: the counts from before the
// match still hold after the match's own fields are cleared. Without them
// the start button stayed hidden after the first match of a room.
class PictureCounts {
  public:
    explicit PictureCounts(const SeatTable& seats) {
        for (int t = 0; t < SeatTable::kSize; ++t) counts_[t] = seats[t].picturesReady;
    }
    void restore(SeatTable& seats) const {
        for (int t = 0; t < SeatTable::kSize; ++t)
            if (seats[t].occupied()) seats[t].picturesReady = counts_[t];
    }

  private:
    int counts_[SeatTable::kSize] = {};
};

}  // namespace

bool MatchHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = MatchHandlers;
    return dispatcher.add({
        routeTo<&H::onGameStart>(*this, From::Game),
        routeTo<&H::onMagicEye>(*this, From::Game),
        routeTo<&H::onFound>(*this, From::Game),
        routeTo<&H::onMissAck>(*this, From::Game),
        routeTo<&H::onGameEnd>(*this, From::Game),
        routeTo<&H::onGameResult>(*this, From::Game),
        routeTo<&H::onGameEvent>(*this, From::Game),
    });
}

void MatchHandlers::onGameStart(const MsgGameStart& m) {
    // A start that arrives while another one is handled (inside its message
    // boxes) is dropped.
    if (!inRoom() || startInHand_) return;
    startInHand_ = true;
    switch (MatchStart::check(m.start, room_.seats())) {
        case StartVerdict::Accepted:
            startMatch(m.start);
            break;
        case StartVerdict::IdMismatch: {
            const std::string list = ChatForms::utf8Of(MatchStart::mismatchList(m.start, room_.seats()));
            exit_.leaveRoom();
            host_.showMessageBox(kBadStartText);
            host_.showMessageBox(list);
            break;
        }
        case StartVerdict::BadPictures:
            exit_.leaveRoom();
            host_.showMessageBox(kBadStartText);
            break;
    }
    startInHand_ = false;
}

void MatchHandlers::startMatch(const GameStart& start) {
    const PictureCounts counts(room_.seats());
    MatchStart::applyToSeats(start, room_.seats());
    counts.restore(room_.seats());
    room_.setInGame(true);
    room_.departed().clear();
    results_.clear();
    tally_.clear();
    LocalSeat me;
    me.room = room_.info().room;
    me.serverSeat = room_.seats().mySeat();
    me.userId = state_.localUser.userId;
    match_.begin(start, room_.options().time, room_.options().mode != 0, me);
    match_.items().begin(room_.options().items == 0);  // items 0 is the item game
    view_.matchStarted();
}

void MatchHandlers::onMagicEye(const MsgMagicEye& m) {
    if (!inRoom() || !match_.inGame() || results_.pending()) return;
    if (!room_.seats().me().playing || m.seat != room_.seats().mySeat()) return;
    if (match_.onMagicEyeReply(m.value)) view_.magicEyeOpened();
}

void MatchHandlers::onFound(const MsgFound& m) {
    if (!inRoom() || !match_.inGame()) return;
    SeatTable& seats = room_.seats();
    const int t = seats.findById(m.userId.view());
    if (t < 0) return;
    Player& finder = seats[t];
    if (!finder.participating || !finder.playing || finder.finished) return;
    if (m.picture >= match_.pictureCount() || m.difference >= kDifferences) return;

    finder.currentPicture = m.picture;
    finder.foundTotal = m.score;
    finder.foundOnPicture = m.found;
    finder.lastFoundTime = match_.clock().nowMs();

    FindBroadcast f;
    f.finderTableIndex = t;
    f.finderServerSeat = seats.toServerSeat(t);
    f.finderTeam = finder.team;
    f.finderFoundTotal = finder.foundTotal;
    f.picture = m.picture;
    f.difference = m.difference;
    const FindEffects fx = match_.applyFind(f);
    if (fx.ignored) return;

    const bool competitive = match_.competitive();
    if (competitive && match_.localTeam() == 0) seats.me().currentPicture = m.picture;
    tally_.recomputeTeams(seats, room_.departed());
    if (match_.localTeam() != 0 && finder.team >= 1 && finder.team <= 3)
        match_.scoreGauge().setBar(finder.team - 1, tally_.teamTotal(finder.team));
    tally_.updatePicture(m.picture, competitive, seats);
    view_.findApplied(t, fx);
}

void MatchHandlers::onMissAck(const MsgMissAck&) {
    if (inRoom()) view_.missAcknowledged();
}

void MatchHandlers::onGameEnd(const MsgGameEnd&) {
    if (!inRoom()) return;
    // The server may end the match right behind its result, before a tick
    // has shown it: the result is applied first, or the seats' points and
    // records (and mine) would be dropped with it.
    if (results_.pending()) applyResult();
    resetMatchState();
    if (exit_.exitReserved()) {
        exit_.leaveRoom();
        return;
    }
    view_.matchOver();
}

void MatchHandlers::resetMatchState() {
    room_.setInGame(false);
    results_.clear();
    match_.reset();
    tally_.clear();
    SeatTable& seats = room_.seats();
    const PictureCounts counts(seats);
    for (int t = 0; t < SeatTable::kSize; ++t) seats[t].clearGameState();
    counts.restore(seats);
    room_.departed().clear();
}

void MatchHandlers::onGameResult(const MsgGameResult& m) {
    if (!inRoom()) return;
    state_.requestPending = 0;
    results_.receive(m.table);
}

void MatchHandlers::onGameEvent(const MsgGameEvent& m) {
    if (!inRoom()) return;
    const int t = room_.seats().findById(m.userId.view());
    if (t >= 0) view_.seatFlash(t);
}

bool MatchHandlers::onTick() {
    if (!inRoom() || !results_.pending() || match_.banner() != RoundBanner::None) return false;
    applyResult();
    return true;
}

void MatchHandlers::applyResult() {
    SeatTable& seats = room_.seats();
    const bool won = results_.apply(seats, match_.clock().nowMs());
    // The local seat's record is the session's own.
    state_.localUser.wins = seats.me().user.wins;
    state_.localUser.losses = seats.me().user.losses;
    state_.localUser.points = seats.me().user.points;
    room_.setInGame(false);
    match_.applyResult();
    view_.resultShown(won);
}

}  // namespace zembla
