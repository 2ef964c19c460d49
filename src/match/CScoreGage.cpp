/*
 * Draws the score gauges from a ScoreGauge. It first draws the background frame chosen by
 * sizeFrame(), then one clipped bar per player or team according to the gauge's mode. bar() shows
 * the bar frame only up to drawnEnd and then places an end piece just left of drawnEnd. Returns
 * without drawing anything when no sprite was given.
 */
#include "match/CScoreGage.h"

#include "gfx/CPage.h"
#include "match/PageClip.h"
#include "model/match/ScoreGauge.h"

namespace zembla {

namespace {
constexpr int kOwnBar = 4, kOtherBar = 3, kOwnEnd = 6, kOtherEnd = 5;
constexpr int kTwoTeamLabel = 7, kThreeTeamLabel = 10, kTeamBar = 13, kTeamEnd = 16;
constexpr int kLabelDx = 18;
}  // namespace

void CScoreGage::bar(CPage& page, int y, int drawnEnd, int barFrame, int endFrame) const {
    // A bar that ends at or before kX has no fill, but its end piece is still drawn.
    if (drawnEnd > kX) {
        // The clip lasts for this scope; its right edge is drawnEnd - 1, so the fill stops just
        // before drawnEnd.
        PageClip clip(page, {kX, y, drawnEnd - 1, y + 31});
        if (!clip.empty()) page.drawFrame(kX, y, sprite_, barFrame);
    }
    page.drawFrame(drawnEnd - 4, y - 1, sprite_, endFrame);
}

void CScoreGage::draw(CPage& page, const ScoreGauge& g) const {
    if (!sprite_) return;
    page.drawFrame(kX, kY, sprite_, g.sizeFrame());
    switch (g.mode()) {
        case ScoreGaugeMode::Individual:
            for (int i = 0; i < kScoreBars; ++i) {
                const bool own = i == g.ownIndex();
                bar(page, 664 + 16 * i, g.bar(i).drawnEnd, own ? kOwnBar : kOtherBar,
                    own ? kOwnEnd : kOtherEnd);
            }
            break;
        case ScoreGaugeMode::TwoTeams: {
            const int teams[2] = {g.teamA(), g.teamB()};
            for (int j = 0; j < 2; ++j) {
                const int t = teams[j];
                // Team numbers run 1..3; any other value skips that row.
                if (t < 1 || t > 3) continue;
                // The two team rows sit at y 680 and 728.
                const int y = 680 + 48 * j;
                // The label frame follows the team number: team 2 uses frame 8.
                page.drawFrame(kX - kLabelDx, y - 16, sprite_, kTwoTeamLabel + t - 1);
                const bool own = t - 1 == g.ownIndex();
                bar(page, y, g.bar(t - 1).drawnEnd, kTeamBar + t - 1, own ? kOwnEnd : kTeamEnd + t - 1);
            }
            break;
        }
        case ScoreGaugeMode::ThreeTeams:
            for (int i = 0; i < 3; ++i) {
                page.drawFrame(kX - kLabelDx, 659 + 32 * i, sprite_, kThreeTeamLabel + i);
                const bool own = i == g.ownIndex();
                // The three team rows sit at y 672, 704 and 736, each 13 px below its label.
                bar(page, 672 + 32 * i, g.bar(i).drawnEnd, kTeamBar + i, own ? kOwnEnd : kTeamEnd + i);
            }
            break;
    }
}

}  // namespace zembla
