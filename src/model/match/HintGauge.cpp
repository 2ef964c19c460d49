/*
 * Holds the gauge value and the bar widths: set clamps the value, derives the target width and
 * reports the step into full, fill and clear go through set, and tick moves the drawn width toward
 * the target.
 */
#include "model/match/HintGauge.h"

namespace zembla {

HintGauge::Change HintGauge::set(double value) {
    // NaN counts as empty.
    if (!(value >= 0)) value = 0;
    if (value > kHintGaugeMax) value = kHintGaugeMax;
    value_ = value;
    // E.g. 50 gives 50 * 321 / 100 = 160 pixels after truncation.
    targetWidth_ = int(value * kHintGaugeWidth / kHintGaugeMax);
    Change change;
    if (value == kHintGaugeMax) {
        // True only on the step into full, so further fills at 100 do not report it again.
        change.becameFull = !full_;
        full_ = true;
    } else {
        full_ = false;
    }
    return change;
}

HintGauge::Change HintGauge::fill(bool matchRunning, bool localFinished, bool gaugeBonus) {
    if (!matchRunning || localFinished) return {};
    return add(hintFillAmount(gaugeBonus));
}

void HintGauge::tick() {
    if (drawnWidth_ < targetWidth_) {
        ++drawnWidth_;
    } else if (drawnWidth_ > targetWidth_) {
        drawnWidth_ -= 2;
        if (drawnWidth_ < targetWidth_) drawnWidth_ = targetWidth_;
    }
}

void HintGauge::clear() {
    set(0);
}

}  // namespace zembla
