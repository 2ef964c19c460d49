/*
 * Plays the single banner over the room. start picks a kind and stamps its start time, and update
 * advances it once its first part has played. For Lose and Opening, update switches to a held
 * second part; for Hurry, Half and Start it clears the banner; Win loops and is never advanced.
 * draw chooses the animation and looping from the kind and the holding flag. Position, sprite and
 * sound come from three static switches, and the kinds missing from them (None) draw and sound
 * nothing.
 */
#include "match/CAnimation.h"

#include "gfx/CPage.h"
#include "match/PlaySprites.h"

namespace zembla {

const xSprite* CAnimation::spriteOf(BannerKind kind) const {
    switch (kind) {
        case BannerKind::Win:
            return sprites_.win;
        case BannerKind::Lose:
            return sprites_.lose;
        case BannerKind::Hurry:
            return sprites_.hurry;
        case BannerKind::Half:
            return sprites_.half;
        case BannerKind::Start:
            return sprites_.start;
        case BannerKind::Opening:
        case BannerKind::OpeningHeld:
            // Opening and its held form share one sprite; the held title is that sprite's
            // animation 1, drawn in draw.
            return sprites_.opening;
        default:
            return nullptr;
    }
}

bool CAnimation::placeOf(BannerKind kind, int& x, int& y) {
    switch (kind) {
        case BannerKind::Win:
            x = 382, y = 63;
            return true;
        case BannerKind::Lose:
            x = 352, y = 117;
            return true;
        case BannerKind::Hurry:
            x = 317, y = 129;
            return true;
        case BannerKind::Half:
            x = 379, y = 81;
            return true;
        case BannerKind::Start:
            x = 336, y = 149;
            return true;
        // Both opening kinds stand at 140,38, so switching from Opening to its held title keeps
        // the same place.
        case BannerKind::Opening:
        case BannerKind::OpeningHeld:
            x = 140, y = 38;
            return true;
        default:
            return false;
    }
}

bool CAnimation::soundOf(BannerKind kind, GameSound& sound) {
    switch (kind) {
        case BannerKind::Win:
            sound = GameSound::Win;
            return true;
        case BannerKind::Lose:
            sound = GameSound::Lose;
            return true;
        case BannerKind::Hurry:
            sound = GameSound::HurryUp;
            return true;
        case BannerKind::Half:
            sound = GameSound::Half;
            return true;
        case BannerKind::Start:
            sound = GameSound::Start;
            return true;
        // OpeningHeld is missing on purpose and falls to default, so starting the held title plays
        // no sound.
        case BannerKind::Opening:
            sound = GameSound::Opening;
            return true;
        default:
            return false;
    }
}

void CAnimation::start(BannerKind kind, uint32_t nowMs) {
    int x, y;
    // The place lookup doubles as a validity check: any kind without a place becomes None, and the
    // coordinates are discarded.
    kind_ = placeOf(kind, x, y) ? kind : BannerKind::None;
    startMs_ = nowMs;
    // Only OpeningHeld starts in the held part; Lose and Opening start in their first part and
    // reach holding through update.
    holding_ = kind == BannerKind::OpeningHeld;
}

CAnimation::Events CAnimation::update(uint32_t nowMs) {
    Events ev;
    // Win, an empty banner and a held part never end on their own; only start or stop changes
    // them.
    if (kind_ == BannerKind::None || kind_ == BannerKind::Win || holding_) return ev;
    const xSprite* s = spriteOf(kind_);
    // The unsigned difference stays correct across a wrap of the millisecond clock. A missing
    // sprite counts as already finished.
    if (s && nowMs - startMs_ < animationLength(*s, 0)) return ev;
    switch (kind_) {
        case BannerKind::Lose:
            holding_ = true;
            break;
        case BannerKind::Opening:
            holding_ = true;
            ev.openingEnded = true;
            break;
        default:
            kind_ = BannerKind::None;
            break;
    }
    // The held part's clock restarts here, so its animation 1 begins at time zero.
    startMs_ = nowMs;
    return ev;
}

void CAnimation::draw(CPage& page, uint32_t nowMs) const {
    int x, y;
    if (!placeOf(kind_, x, y)) return;
    const xSprite* s = spriteOf(kind_);
    const uint32_t t = nowMs - startMs_;
    // Win loops animation 0. A held part loops animation 1. Every other kind plays animation 0
    // once, and update clears it afterwards.
    if (kind_ == BannerKind::Win)
        page.drawAnimation(x, y, s, 0, t, true, 0, 31, 0);
    else if (holding_)
        page.drawAnimation(x, y, s, 1, t, true, 0, 31, 0);
    else
        page.drawAnimation(x, y, s, 0, t, false, 0, 31, 0);
}

}  // namespace zembla
