/*
 * Sizes the gauge from the picture count, turns each bar's value into a target pixel end, and
 * moves the drawn ends toward their targets on a five-tick divider.
 */
#include "model/match/ScoreGauge.h"

#include "protocol/GameRecords.h"

namespace zembla {

void ScoreGauge::setUp(int pictureCount, ScoreGaugeMode mode, int ownIndex, int teamA, int teamB) {
    // Only 6 and 8 are kept. Any other count is treated as 10, so the maximum is 30, 40 or 50.
    const int pictures = pictureCount == 6 || pictureCount == 8 ? pictureCount : 10;
    maximum_ = pictures * kDifferences;
    mode_ = mode;
    ownIndex_ = ownIndex;
    teamA_ = teamA;
    teamB_ = teamB;
    resetBars();
}

void ScoreGauge::resetBars() {
    ticks_ = 0;
    for (Bar& b : bars_) b = Bar{};
}

void ScoreGauge::setBar(int index, int value) {
    if (index < 0 || index >= kScoreBars) return;
    if (value < 0) value = 0;
    if (value > maximum_) value = maximum_;
    Bar& b = bars_[index];
    b.value = value;
    // For example, a value of 20 out of 40 gives 495 + 20 * 360 / 40 = 675.
    b.targetEnd = kScoreGaugeX + value * kScoreGaugeWidth / maximum_;
}

void ScoreGauge::tick() {
    // Every fifth call moves each bar by at most one pixel.
    if (++ticks_ < 5) return;
    ticks_ = 0;
    for (Bar& b : bars_) {
        if (b.drawnEnd < b.targetEnd)
            ++b.drawnEnd;
        else if (b.drawnEnd > b.targetEnd)
            --b.drawnEnd;
    }
}

}  // namespace zembla
