// CResult: the result board drawn over the play area once the result is
// applied — one row per player in rank order, each with its level gauge
// animation and sounds, the point differences from 2.7 s on, the streak
// marks, the match time, and for a winner on a streak of 5, 10 .. 30 the
// straight-win scene from 3 s on. The room screen calls update() every logic
// tick and draw() every repaint; both allocate nothing.
#pragma once

#include <cstdint>
#include <string>

#include "app/ShellServices.h"
#include "gfx/CPage.h"
#include "gfx/xSprite.h"
#include "model/core/TickClock.h"
#include "model/results/MatchResults.h"
#include "platform/Font.h"

namespace zembla {

class CResult {
  public:
    struct Art {
        const xSprite* board = nullptr;        // Result.spr
        const xSprite* levelUp = nullptr;      // lvlupeffect.spr
        const xSprite* straightWin = nullptr;  // StraightWin.spr
    };

    static constexpr int kBoardX = 200, kBoardY = 190;
    static constexpr int kRowX = 237, kFirstRowY = 289, kRowStep = 25;
    static constexpr int kGaugeX = 585;
    static constexpr int kStreakX = 742;
    static constexpr int kStraightWinX = 421, kStraightWinY = 34;

    CResult(MatchResults& results, Font& font, SoundService& sound, const TickClock& clock)
        : results_(results), font_(font), sound_(sound), clock_(clock) {}
    void setArt(const Art& art) { art_ = art; }

    // One logic tick: the streak marks blink, the gauge and level sounds and
    // the straight-win sound play once each.
    void update();
    void draw(CPage& page);

  private:
    uint32_t elapsed() const { return clock_.nowMs() - results_.shownAtMs(); }
    void takeBoard();
    void drawRow(CPage& page, int entry, int y, uint32_t t);
    void drawGauge(CPage& page, int entry, int x, int y, uint32_t t);
    void drawRight(CPage& page, int x, int y, int width, const char* text, uint16_t colour);

    MatchResults& results_;
    Font& font_;
    SoundService& sound_;
    const TickClock& clock_;
    Art art_;
    uint32_t generation_ = 0;
    bool taken_ = false;
    std::string nicknames_[ResultBoard::kEntries];  // UTF-8, made once per board
    int tick_ = 0;
    bool straightWinPlayed_ = false;
};

}  // namespace zembla
