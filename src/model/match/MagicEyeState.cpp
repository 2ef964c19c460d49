/*
 * Animates the magic eye from a saved placement. start copies the placement and the time. Each
 * update derives the phase from the time since the start and writes the moved positions into the
 * caller's placement through place, which puts each picture a fraction of the way between the
 * meeting line and home. When the time runs out the saved placement is restored, and cancel
 * restores it early.
 */
#include "model/match/MagicEyeState.h"

#include <cmath>

namespace zembla {

void MagicEyeState::start(const PicturePlacement& current, uint32_t nowMs, bool gaugeBonus) {
    active_ = true;
    bonus_ = gaugeBonus;
    saved_ = current;
    // Setting the start one slide back skips the slide-in: the first update already falls in the
    // blink.
    startMs_ = gaugeBonus ? nowMs - kMagicEyeSlideMs : nowMs;
}

void MagicEyeState::place(double remaining, PicturePlacement& placement) const {
    // The pictures meet half-way between their places: for full-size
    // pictures that is the meeting line of the placement.
    PicturePoint l = saved_.left, r = saved_.right;
    if (saved_.vertical) {
        // Only the coordinate across the meeting line moves, x for a vertical placement and y
        // otherwise; the other keeps what the caller's placement holds.
        const double meet = (l.x + r.x) / 2.0;
        placement.left.x = int(std::lround(meet + (l.x - meet) * remaining));
        placement.right.x = int(std::lround(meet + (r.x - meet) * remaining));
    } else {
        const double meet = (l.y + r.y) / 2.0;
        placement.left.y = int(std::lround(meet + (l.y - meet) * remaining));
        placement.right.y = int(std::lround(meet + (r.y - meet) * remaining));
    }
}

MagicEyeFrame MagicEyeState::update(uint32_t nowMs, PicturePlacement& placement) {
    MagicEyeFrame frame;
    if (!active_) return frame;
    uint32_t t = nowMs - startMs_;
    // A time that wraps to a huge unsigned value is taken as 0, so the slide starts from home.
    if (t > 0x7fffffffu) t = 0;  // a clock read before the start
    if (t < kMagicEyeSlideMs) {
        frame.phase = MagicEyePhase::SlideIn;
        // f runs from -1 to 0, so f * f goes from 1 to 0: e.g. t = 200 gives 0.25, the pictures
        // three quarters of the way to meeting.
        const double f = (double(t) - kMagicEyeSlideMs) / kMagicEyeSlideMs;
        place(f * f, placement);
        // Pulling the start back 55 ms per frame ends the slide in fewer frames; the slide-out
        // below is shortened the same way.
        if (bonus_) startMs_ -= kMagicEyeBonusStepMs;
    } else if (t < kMagicEyeBlinkEndMs) {
        frame.phase = MagicEyePhase::Blink;
        place(0, placement);
        // The drawn picture alternates every 400 ms: e.g. t = 500 draws only the right picture and
        // t = 900 only the left.
        const bool even = (t / kMagicEyeSlideMs) % 2 == 0;
        frame.drawLeft = even;
        frame.drawRight = !even;
    } else if (t < kMagicEyeEndMs) {
        frame.phase = MagicEyePhase::SlideOut;
        // f runs from 0 at 3400 toward -1 at 3800, so the pictures ease back home.
        const double f = (double(kMagicEyeBlinkEndMs) - double(t)) / kMagicEyeSlideMs;
        place(f * f, placement);
        if (bonus_) startMs_ -= kMagicEyeBonusStepMs;
    } else {
        placement = saved_;
        active_ = false;
        frame.ended = true;
    }
    return frame;
}

void MagicEyeState::cancel(PicturePlacement& placement) {
    if (active_) placement = saved_;
    active_ = false;
}

}  // namespace zembla
