/*
 * Runs the magic eye's title and then its twinkles. start shows the title. update ends the title
 * after its animation and starts the twinkles in the same call, then ends the twinkles after
 * theirs. draw plays each part once from its own start time.
 */
#include "match/CMagicEye.h"

#include "gfx/CPage.h"

namespace zembla {

void CMagicEye::start(uint32_t nowMs) {
    titleOn_ = true;
    twinkleOn_ = false;
    titleStart_ = nowMs;
}

bool CMagicEye::update(uint32_t nowMs) {
    bool twinkleStarted = false;
    // A missing title sprite ends the title on the first update, so the twinkles and their sound
    // still happen.
    if (titleOn_ && (!title_ || nowMs - titleStart_ >= animationLength(*title_, kTitleAnimation))) {
        titleOn_ = false;
        twinkleOn_ = true;
        twinkleStart_ = nowMs;
        twinkleStarted = true;
    }
    // This runs after the switch above, so a missing twinkle sprite ends the twinkles in the same
    // call they began.
    if (twinkleOn_ && (!twinkle_ || nowMs - twinkleStart_ >= animationLength(*twinkle_, 0)))
        twinkleOn_ = false;
    return twinkleStarted;
}

void CMagicEye::draw(CPage& page, uint32_t nowMs) const {
    if (titleOn_)
        page.drawAnimation(kTitleX, kTitleY, title_, kTitleAnimation, nowMs - titleStart_, false, 0, 31, 0);
    if (twinkleOn_)
        page.drawAnimation(kTwinkleX, kTwinkleY, twinkle_, 0, nowMs - twinkleStart_, false, 0, 31, 0);
}

}  // namespace zembla
