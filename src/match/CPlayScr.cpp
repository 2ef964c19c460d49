/*
 * Ties one match's logic to its screen. Match supplies the pictures, finds, timer, gauges and
 * banners, and CPlayScr turns them into sounds, messages to the sink, and calls to the listener.
 * The drawing parts handle sprites and animation timing: the scroll transitions, find marks,
 * banner, magic eye and cursor. update runs the logic tick, and draw first runs frame, which
 * reacts to the match's frame events before anything is drawn. Input goes through mousePress and
 * key into Match, and the results become messages and cursor reactions. buttonsChanged is called
 * whenever something that affects the room buttons changes.
 */
#include "match/CPlayScr.h"

#include "app/MessageSend.h"
#include "app/ShellServices.h"
#include "gfx/CPage.h"
#include "match/ItemScreen.h"
#include "model/core/TickClock.h"

namespace zembla {

namespace {

constexpr PixelBox kPlayArea{kPlayLeft, kPlayTop, kPlayRight, kPlayBottom};
constexpr int kBackdropAcross = 1, kBackdropAcrossX = 132, kBackdropAcrossY = 312;
constexpr int kBackdropSide = 2, kBackdropSideX = 506, kBackdropSideY = 30;
constexpr int kFrameStacked = 3, kFrameSideBySide = 4, kFrameX = 132, kFrameY = 30;
constexpr int kExactHintAnimation = 0, kAreaHintAnimation = 1;

// A picture side's rectangle at origin o, cut to the play area.
PixelBox pictureBox(const PicturePlacement& p, PicturePoint o) {
    return PixelBox::ofSize(o.x, o.y, p.width, p.height).intersect(kPlayArea);
}

}  // namespace

// Every drawing part takes its sprites from the sprites_ set built from the shared sprites.
CPlayScr::CPlayScr(Match& match, SharedSprites& sprites, SoundService& sound, MessageSink& sink,
                   const TickClock& clock)
    : match_(match),
      sprites_(PlaySprites::from(sprites)),
      sound_(sound),
      sink_(sink),
      clock_(clock),
      checks_(sprites_.cursor),
      timer_(sprites_.timer),
      score_(sprites_.scoreGage),
      gauge_(sprites_.magicEye),
      eye_(sprites_.magicPerfect, sprites_.magicTwinkle),
      banner_(sprites_),
      cursor_(sprites_.cursor) {}

void CPlayScr::reset() {
    const uint32_t now = clock_.nowMs();
    // A running opening, or its held title, survives the reset, so the room's opening keeps
    // playing.
    if (banner_.kind() != BannerKind::Opening && banner_.kind() != BannerKind::OpeningHeld) banner_.stop();
    scroll_[0].stop();
    scroll_[1].stop();
    eye_.reset();
    cursor_.reset(now);
    localFinished_ = false;
    foundTotal_ = foundOnPicture_ = 0;
    pressReaction_ = CCursor::Reaction::None;
    eyeFrame_ = MagicEyeFrame{};
    buttonsChanged();
}

void CPlayScr::setLocalCounters(int foundTotal, int foundOnPicture) {
    foundTotal_ = foundTotal;
    foundOnPicture_ = foundOnPicture;
}

// ---- pictures ----

bool CPlayScr::showPicture(int n) {
    // A picture can be shown only during a game and only for an index within the match's picture
    // count.
    if (!match_.inGame() || n < 0 || n >= match_.pictureCount()) return false;
    // On a load failure the match's picture is unloaded and both transitions stop, so nothing from
    // the previous picture stays on screen.
    if (!picture_.load(picturePathIn(folder_, match_.picture(n)))) {
        match_.unloadPicture();
        scroll_[0].stop();
        scroll_[1].stop();
        if (listener_) listener_->pictureLoadFailed(kPictureMissingText);
        return false;
    }
    const PictureShow show = match_.showPicture(n, picture_.geometry());
    // A negative index from the match means it refused the picture; the loaded image is then not
    // used.
    if (show.index < 0) return false;
    foundOnPicture_ = 0;
    scroll_[0].stop();
    scroll_[1].stop();
    // Transitions play only the first time a picture is visited; returning to it shows it at once.
    if (show.firstVisit) startTransitions(show);
    sound_.play(GameSound::Page);
    buttonsChanged();
    return true;
}

void CPlayScr::startTransitions(const PictureShow& show) {
    const ShownPicture& shown = match_.shown();
    const PicturePlacement& p = shown.placement;
    const uint32_t now = clock_.nowMs();
    for (int side = 0; side < 2; ++side) {
        const PicturePoint o = side == 0 ? p.left : p.right;
        // Each side is composed into its own offscreen page at origin 0,0, clipped to the
        // picture's size, and the transition then reveals that image.
        CPage& image = scroll_[side].prepare(o.x, o.y, p.width, p.height);
        picture_.composeSide(image, {0, 0}, shown, side == 0, PixelBox::ofSize(0, 0, p.width, p.height));
        // The seed differs per picture and side; for example, index 2 gives 15838 for the left
        // side and 15839 for the right.
        scroll_[side].start(show.transitionKinds[side], now, uint32_t(show.index * 7919 + side));
    }
    // Marking the state as locked makes frame call buttonsChanged once, when the transitions
    // finish.
    wasLocked_ = true;
}

bool CPlayScr::previousPicture() {
    if (!playing() || switchingLocked()) return false;
    const int n = match_.previousPicture();
    // A negative index means there is no picture in that direction.
    return n >= 0 && showPicture(n);
}

bool CPlayScr::nextPicture(bool skipDone) {
    if (!playing() || switchingLocked()) return false;
    const int n = skipDone ? match_.nextUndonePicture() : match_.nextPicture();
    return n >= 0 && showPicture(n);
}

bool CPlayScr::switchingLocked() const {
    // Switching is blocked during a transition and while the match shows a clear or perfect
    // banner.
    return transitionRunning() || match_.banner() != RoundBanner::None;
}

// ---- finds ----

void CPlayScr::bannerFor(RoundBanner banner) {
    if (banner == RoundBanner::None) return;
    // Any banner other than Perfect plays the clear sound.
    sound_.play(banner == RoundBanner::Perfect ? GameSound::Perfect : GameSound::Clear);
    buttonsChanged();
}

void CPlayScr::onFind(const FindEffects& fx) {
    if (fx.ignored) return;
    if (fx.playOthersSound) sound_.play(GameSound::TeamFind);
    bannerFor(fx.banner);
    // The screen follows to another picture only during play; showPicture rejects an index that is
    // out of range.
    if (fx.followPicture >= 0 && playing()) showPicture(fx.followPicture);
}

// ---- hint gauge and magic eye ----

void CPlayScr::onGaugeFill(bool localFinished) {
    // The sound and button refresh happen only on the fill that makes the gauge full, not on every
    // fill.
    if (match_.fillGauge(localFinished).becameFull) {
        sound_.play(GameSound::MagicEyeFull);
        buttonsChanged();
    }
}

bool CPlayScr::requestMagicEye() {
    // The match decides whether the eye may be asked for, given whether a transition is running;
    // the result is whether the request was sent.
    if (!playing() || !match_.canRequestMagicEye(transitionRunning())) return false;
    return sendMessage(sink_, slot_, match_.magicEyeRequest(me_));
}

bool CPlayScr::onMagicEyeReply(int value) {
    if (!match_.onMagicEyeReply(value)) return false;
    magicEyeOpened();
    return true;
}

void CPlayScr::magicEyeOpened() {
    eye_.start(clock_.nowMs());
    sound_.play(GameSound::MagicEye);
    buttonsChanged();
}

void CPlayScr::missAcknowledged() {
    cursor_.endWrong(clock_.nowMs());
}

// ---- banners ----

void CPlayScr::startBanner(BannerKind kind) {
    banner_.start(kind, clock_.nowMs());
    // openingPending_ stays set until frame sees the banner report that the opening has ended.
    if (kind == BannerKind::Opening) openingPending_ = true;
    GameSound s;
    // Kinds without a sound, such as OpeningHeld, start silently.
    if (CAnimation::soundOf(kind, s)) sound_.play(s);
}

void CPlayScr::buttonsChanged() {
    if (listener_) listener_->roomButtonsChanged();
}

// ---- clocks ----

void CPlayScr::update() {
    // The logic tick drives the match, and the cursor's 100 ms movement checks run at the same
    // time.
    match_.tick();
    cursor_.update(clock_.nowMs());
}

void CPlayScr::frame() {
    const uint32_t now = clock_.nowMs();
    const FrameEvents ev = match_.frame();
    // Half and hurry each start a banner and replace whatever banner is running. Hurry also
    // switches the cursor to its hurry set.
    if (ev.timer.half) startBanner(BannerKind::Half);
    if (ev.timer.hurry) {
        startBanner(BannerKind::Hurry);
        cursor_.setHurry(true);
    }
    // The magic eye frame is kept for drawPictures, which hides the sides this frame does not
    // draw.
    eyeFrame_ = ev.magicEye;
    if (ev.magicEye.ended) buttonsChanged();
    if (ev.bannerEnded) {
        // When a round banner ends, the match may name the next picture to move to.
        if (ev.nextPicture >= 0) showPicture(ev.nextPicture);
        buttonsChanged();
    }
    if (eye_.update(now)) sound_.play(GameSound::Twinkle);
    if (banner_.update(now).openingEnded) {
        openingPending_ = false;
        if (listener_) listener_->openingFinished();
        buttonsChanged();
    }
    scroll_[0].update(now);
    scroll_[1].update(now);
    // Comparing with the previous frame calls buttonsChanged only when the lock flips.
    const bool locked = transitionRunning();
    if (locked != wasLocked_) {
        wasLocked_ = locked;
        buttonsChanged();
    }
}

// ---- drawing ----

void CPlayScr::drawPictures(CPage& page, uint32_t now) {
    const ShownPicture& shown = match_.shown();
    const PicturePlacement& p = shown.placement;
    const bool magic = eyeFrame_.phase != MagicEyePhase::Off;
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        // While the magic eye runs, a hidden side skips both its picture and its marks.
        if (magic && !(left ? eyeFrame_.drawLeft : eyeFrame_.drawRight)) continue;
        picture_.composeSide(page, left ? p.left : p.right, shown, left, kPlayArea);
        checks_.drawSide(page, match_.marks(), shown, left, match_.tickCount(), now, kPlayArea);
    }
    // The wrong-click mark is drawn even when a side is hidden.
    checks_.drawWrong(page, match_.marks(), now, kPlayArea);
}

void CPlayScr::drawHints(CPage& page, uint32_t now) {
    const ShownPicture& shown = match_.shown();
    const ItemHints& hints = match_.hints();
    const HintMark* marks[2] = {&hints.exact(), &hints.area()};
    const int animations[2] = {kExactHintAnimation, kAreaHintAnimation};
    for (int h = 0; h < 2; ++h) {
        if (!marks[h]->active) continue;
        for (PicturePoint o : {shown.placement.left, shown.placement.right}) {
            // Each hint is drawn on both pictures at the same offset from each picture's origin,
            // clipped to that picture.
            PageClip clip(page, pictureBox(shown.placement, o));
            if (clip.empty()) continue;
            page.drawAnimation(o.x + marks[h]->x, o.y + marks[h]->y, sprites_.hintItem, animations[h],
                               now - marks[h]->startMs, true, 0, 31, 0);
        }
    }
}

void CPlayScr::drawRoundBanner(CPage& page, uint32_t now) {
    // Time counts from the match's banner start, and each banner plays once.
    const uint32_t t = now - match_.bannerStartMs();
    if (match_.banner() == RoundBanner::Clear)
        page.drawAnimation(kClearX, kClearY, sprites_.clear, 0, t, false, 0, 31, 0);
    else if (match_.banner() == RoundBanner::Perfect)
        page.drawAnimation(kPerfectX, kPerfectY, sprites_.magicPerfect, kPerfectAnimation, t, false, 0, 31,
                           0);
}

void CPlayScr::draw(CPage& page) {
    // frame runs here, so frame events are handled once per drawn frame, before anything is drawn.
    frame();
    const uint32_t now = clock_.nowMs();
    // The timer is drawn even outside play; everything after it only while playing.
    timer_.draw(page, match_.timer());
    if (!playing()) return;
    page.fillRect(kPlayLeft, kPlayTop, kPlayRight, kPlayBottom, kGround);
    const ShownPicture& shown = match_.shown();
    if (shown.loaded) {
        const bool vertical = shown.placement.vertical;
        // A vertical placement uses the side backdrop and the side-by-side frame; otherwise the
        // backdrop runs across and the frame is stacked.
        if (vertical)
            page.drawFrame(kBackdropSideX, kBackdropSideY, sprites_.gameBack, kBackdropSide);
        else
            page.drawFrame(kBackdropAcrossX, kBackdropAcrossY, sprites_.gameBack, kBackdropAcross);
        page.drawFrame(kFrameX, kFrameY, sprites_.gameBack, vertical ? kFrameSideBySide : kFrameStacked);
        drawPictures(page, now);
        if (match_.pictureDone()) page.drawFrame(kStampX, kStampY, sprites_.clear, kStampFrame);
        drawHints(page, now);
        // The transitions are drawn after the pictures and hints, so they cover them until they
        // finish.
        for (CScrollMan& s : scroll_) s.draw(page, now, kPlayArea);
    }
    score_.draw(page, match_.scoreGauge());
    gauge_.draw(page, match_.hintGauge());
    if (items_) items_->drawCatch(page);
    if (shown.loaded) {
        // Counter frames are offset by the shown index and by the picture count; for example,
        // index 3 draws frame kCounterFrame + 3.
        page.drawFrame(kCounterX, kCounterY, sprites_.counter, kCounterFrame + shown.index);
        page.drawFrame(kCountX, kCountY, sprites_.counter, kCountFrame + match_.pictureCount());
    }
    eye_.draw(page, now);
    drawRoundBanner(page, now);
}

void CPlayScr::drawTop(CPage& page) {
    const uint32_t now = clock_.nowMs();
    gauge_.drawGlow(page, match_.hintGauge(), match_.inGame(), now);
    banner_.draw(page, now);
    // The cursor is drawn last so it stays above the banner and the glow.
    cursor_.draw(page, now);
}

// ---- input ----

void CPlayScr::mouseMove(int x, int y) {
    cursor_.move(x, y);
}

void CPlayScr::mousePress(int x, int y) {
    cursor_.move(x, y);
    pressReaction_ = CCursor::Reaction::None;
    const ShownPicture& shown = match_.shown();
    // The hit test uses the cursor's hot spot below the mouse point, but the match receives the
    // raw y.
    const int hotY = y + kCursorHotSpotDy;
    const bool onPicture = shown.loaded && (shown.placement.strictlyInside(shown.placement.left, x, hotY) ||
                                            shown.placement.strictlyInside(shown.placement.right, x, hotY));
    // While a wrong reaction plays, a press does nothing at all, not even the cursor's press
    // animation.
    if (!playing() || !onPicture || cursor_.mode() == CCursor::Wrong) return;
    const ClickOutcome out = match_.press(x, y, foundTotal_, foundOnPicture_);
    // A found or missed click is sent at once, and the cursor's reaction waits until the button is
    // released.
    if (out.sendFound) {
        sendMessage(sink_, slot_, out.found);
        sound_.play(GameSound::Correct);
        pressReaction_ = CCursor::Reaction::Correct;
        bannerFor(out.banner);
    } else if (out.sendMiss) {
        sendMessage(sink_, slot_, out.miss);
        sound_.play(GameSound::Wrong);
        pressReaction_ = CCursor::Reaction::Wrong;
    }
    // The press animation starts after the click is judged, so the reaction stored above is ready
    // for release.
    cursor_.press(clock_.nowMs());
}

void CPlayScr::mouseRelease(int x, int y) {
    cursor_.move(x, y);
    cursor_.release(pressReaction_, clock_.nowMs());
    // The reaction is used once; the next release without a judged press falls back to the resting
    // mode.
    pressReaction_ = CCursor::Reaction::None;
}

bool CPlayScr::key(char c) {
    // Letters are accepted in either case; the result tells whether the key did anything.
    switch (c) {
        case 'a':
        case 'A':
            return previousPicture();
        case 'd':
        case 'D':
            return nextPicture(false);
        case 's':
        case 'S':
            return requestMagicEye();
        default:
            return false;
    }
}

}  // namespace zembla
