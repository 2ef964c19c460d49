/*
 * Drives one in-process client's match the way a player at the play screen would. showPicture
 * loads a picture file into picture_ and passes its geometry to the match, so it must run before
 * any press, which reads the shown picture's placement. settle, press and the item helpers advance
 * the client's match clock so banners, lockouts and item animations run out. Each resulting
 * message goes out through the client's sink on the session's game slot.
 */
#include "e2e_match/ScriptedPlayer.h"

#include "app/MessageSend.h"
#include "model/match/ClickLockout.h"
#include "model/match/HitTester.h"

namespace zembla::e2e {

bool ScriptedPlayer::showPicture(int n) {
    Match& match = client_.match();
    if (n < 0 || n >= match.pictureCount() || !picture_.load(picturePathIn(folder_, match.picture(n))))
        return false;
    // Succeeds only when the match reports that n is now the shown picture.
    return match.showPicture(n, picture_.geometry()).index == n;
}

bool ScriptedPlayer::settle() {
    Match& match = client_.match();
    if (!match.inGame()) return true;
    // Moving the clock past the banner lets the next frame report the picture to go on to.
    if (match.banner() != RoundBanner::None) client_.matchClock().advance(kPerfectBannerMs);
    const FrameEvents events = match.frame();
    if (events.nextPicture >= 0) return showPicture(events.nextPicture);
    return true;
}

int ScriptedPlayer::nextUnfound() const {
    const Match& match = client_.match();
    for (int k = 0; k < kDifferences; ++k)
        if (!match.marks().isFound(match.shown().index, k)) return k;
    return -1;
}

int ScriptedPlayer::foundTotal() const {
    return client_.roomModel().seats().me().foundTotal;
}

int ScriptedPlayer::pressDifference(int k, bool leftPicture) {
    const HitRect& area = client_.match().shown().areas.areas[k];
    return press(area.centreX(), area.centreY(), leftPicture);
}

// Local (1, 1): inside the picture, beside every hit record the tests write.
int ScriptedPlayer::pressBeside() {
    return press(1, 1, true);
}

// Returns the signal sent, or 0 when the press produced neither a find nor a miss.
int ScriptedPlayer::press(int localX, int localY, bool leftPicture) {
    Match& match = client_.match();
    const PicturePlacement& p = match.shown().placement;
    const PicturePoint o = leftPicture ? p.left : p.right;
    const Player& me = client_.roomModel().seats().me();
    // Finds on the picture count only when the local seat's current picture is the shown one.
    const int onPicture = me.currentPicture == match.shown().index ? me.foundOnPicture : 0;
    // The cursor is drawn above its hot spot.
    const ClickOutcome out =
        match.press(o.x + localX, o.y + localY - kCursorHotSpotDy, me.foundTotal, onPicture);
    SessionState& session = client_.session();
    if (out.sendFound) {
        sendMessage(client_.sink(), session.gameSlot, out.found);
        // The clock moves on by the lock span so a following press comes after it.
        client_.matchClock().advance(kRightClickLockMs);
        return MsgFound::kSignal;
    }
    if (out.sendMiss) {
        sendMessage(client_.sink(), session.gameSlot, out.miss);
        client_.matchClock().advance(kWrongClickLockMs);
        return MsgMiss::kSignal;
    }
    return 0;
}

// ---- items ----

namespace {
constexpr uint32_t kTickMs = 25;
}  // namespace

int ScriptedPlayer::catchItem() {
    Match& m = client_.match();
    MatchItems& items = m.items();
    // At most 40 ticks of 25 ms, that is one second, for the appearing state to end.
    for (int i = 0; i < 40 && items.catchable().state() == CatchableItem::State::Appearing; ++i) {
        client_.matchClock().advance(kTickMs);
        m.tickItems(false);
    }
    if (!items.press(items.catchable().point())) return 0;
    // At most 80 ticks, two seconds; a lost catch returns its caughtKind, expected 0.
    for (int i = 0; i < 80; ++i) {
        client_.matchClock().advance(kTickMs);
        const ItemTick& t = m.tickItems(false);
        if (t.caughtKind || t.caughtLost) return t.caughtKind;
    }
    return 0;
}

int ScriptedPlayer::useFirstItemOn(int serverSeat) {
    Match& m = client_.match();
    m.items().selectSlot(0);
    const ItemUse use = m.useItemOn(serverSeat, client_.roomModel().seats());
    if (!use.sendFlight) return 0;
    sendMessage(client_.sink(), client_.session().gameSlot, use.flight);
    return MsgFlyItem::kSignal;
}

std::vector<ItemOnMe> ScriptedPlayer::landFlights() {
    std::vector<ItemOnMe> onMe;
    Match& m = client_.match();
    // Capped at 400 ticks, ten seconds of clock, even if flights stay active.
    for (int i = 0; i < 400 && m.items().flights().activeCount() > 0; ++i) {
        client_.matchClock().advance(kTickMs);
        const ItemTick& t = m.tickItems(false);
        for (int k = 0; k < t.onMeCount; ++k) onMe.push_back(t.onMe[size_t(k)]);
    }
    return onMe;
}

}  // namespace zembla::e2e
