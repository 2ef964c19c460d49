/*
 * Draws the hint gauge's fill and the hint button's glow from the match's HintGauge without
 * keeping any state besides the sprite.
 */
#include "match/CMagicGage.h"

#include "gfx/CPage.h"
#include "match/PageClip.h"
#include "model/match/HintGauge.h"

namespace zembla {

void CMagicGage::draw(CPage& page, const HintGauge& gauge) const {
    // The width is capped at kHintGaugeWidth, and a zero or negative width draws nothing.
    const int width = gauge.drawnWidth() < kHintGaugeWidth ? gauge.drawnWidth() : kHintGaugeWidth;
    if (!sprite_ || width <= 0) return;
    // The full fill frame is drawn and the clip reveals only its left part; for example, a drawn
    // width of 50 shows the leftmost 50 pixels.
    PageClip clip(page, PixelBox::ofSize(kX, kY, width, kHeight));
    if (!clip.empty()) page.drawFrame(kX, kY, sprite_, kFillFrame);
}

void CMagicGage::drawGlow(CPage& page, const HintGauge& gauge, bool matchRunning, uint32_t nowMs) const {
    // The glow uses the clock itself as animation time, so its loop phase follows the clock rather
    // than when the gauge filled.
    if (sprite_ && matchRunning && gauge.buttonEnabled())
        page.drawAnimation(kGlowX, kGlowY, sprite_, kGlowAnimation, nowMs, true, 0, 31, 0);
}

}  // namespace zembla
