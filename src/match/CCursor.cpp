/*
 * Keeps the drawn cursor's animation mode and when that mode began. The mode number is used
 * directly as the Cursor.spr animation index. move stores the position. update checks the
 * horizontal movement every kCheckMs and ends a right or wrong reaction once its animation has
 * played. press and release bracket a click, and setHurry swaps the resting and leaning animations
 * for their hurry set.
 */
#include "match/CCursor.h"

#include "gfx/CPage.h"

namespace zembla {

void CCursor::setMode(int mode, uint32_t nowMs) {
    // Setting the current mode again is ignored, so continuous movement in one direction keeps the
    // lean animation running instead of restarting it.
    if (mode == mode_) return;
    mode_ = mode;
    modeStart_ = nowMs;
}

void CCursor::setHurry(bool hurry) {
    hurry_ = hurry;
    // Only a resting mode switches at once; a lean, press or reaction keeps its animation until
    // its next change.
    if (mode_ == Normal || mode_ == HurryNormal) mode_ = resting();
}

void CCursor::reset(uint32_t nowMs) {
    hurry_ = false;
    mode_ = Normal;
    modeStart_ = lastCheck_ = nowMs;
    // The reference x is set to the current position, so the first check after a reset sees no
    // movement.
    lastCheckX_ = x_;
    stillChecks_ = 0;
}

void CCursor::release(Reaction reaction, uint32_t nowMs) {
    // A release without a preceding press is ignored.
    if (mode_ != Press) return;
    if (reaction == Reaction::Correct)
        setMode(Correct, nowMs);
    else if (reaction == Reaction::Wrong)
        setMode(Wrong, nowMs);
    else
        setMode(resting(), nowMs);
}

void CCursor::update(uint32_t nowMs) {
    if (mode_ == Correct || mode_ == Wrong) {
        // A right or wrong reaction holds until its animation ends; a null sprite ends it on the
        // first update.
        if (sprite_ && nowMs - modeStart_ < animationLength(*sprite_, mode_)) return;
        setMode(resting(), nowMs);
    }
    if (nowMs - lastCheck_ < kCheckMs) return;
    lastCheck_ = nowMs;
    // The reference x is updated even while pressed, so movement during a press is not counted at
    // the next check.
    const int dx = x_ - lastCheckX_;
    lastCheckX_ = x_;
    if (mode_ == Press) return;
    // Sixty still checks at 100 ms each make the 6 seconds before Idle; any movement resets the
    // count.
    stillChecks_ = dx == 0 ? stillChecks_ + 1 : 0;
    if (dx < 0)
        setMode(hurry_ ? HurryLeft : Left, nowMs);
    else if (dx > 0)
        setMode(hurry_ ? HurryRight : Right, nowMs);
    else if (stillChecks_ >= kIdleChecks)
        setMode(Idle, nowMs);
    else
        setMode(resting(), nowMs);
}

void CCursor::draw(CPage& page, uint32_t nowMs) const {
    // Every mode loops, with time measured from when the mode was entered.
    page.drawAnimation(x_, y_, sprite_, mode_, nowMs - modeStart_, true, 0, 31, 0);
}

}  // namespace zembla
