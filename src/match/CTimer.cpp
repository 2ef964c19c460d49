/*
 * Draws the timer bar as the sprite frame matching the timer's step.
 */
#include "match/CTimer.h"

#include "gfx/CPage.h"
#include "model/match/MatchTimer.h"

namespace zembla {

void CTimer::draw(CPage& page, const MatchTimer& timer) const {
    page.drawFrame(kX, kY, sprite_, timer.step());
}

}  // namespace zembla
