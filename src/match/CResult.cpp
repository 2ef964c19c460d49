/*
 * Draws the result board from MatchResults and plays its sounds: update() runs on each logic tick,
 * and draw() runs on each repaint. Both return at once while the results are hidden. Both call
 * takeBoard() first, so whichever runs first after a new board generation converts the nicknames
 * and resets the blink counter and the straight-win flag. Everything timed is measured from
 * elapsed(), the milliseconds since the results were shown. This one value drives the gauges, the
 * point differences and the straight-win scene, so update() and draw() agree on the same moment.
 */
#include "match/CResult.h"

#include <cstdio>

#include "chat/ChatForms.h"
#include "gfx/Rgb.h"

namespace zembla {

namespace {
constexpr uint16_t kWhite = Rgb{255, 255, 255}.to555();
constexpr uint16_t kStreakInk = Rgb{255, 232, 77}.to555();
constexpr uint16_t kLevelInk = Rgb{255, 204, 248}.to555();
// The x of each of the four match-time digits, left to right, all on row kClockY.
constexpr int kClockX[4] = {413, 442, 481, 505};
constexpr int kClockY = 503;
// Indexed by the scene number from ResultBoard::straightWinScene: scene 0 plays Streak5, scene 5
// plays Streak30.
constexpr GameSound kStraightWinSounds[] = {GameSound::Streak5,  GameSound::Streak10, GameSound::Streak15,
                                            GameSound::Streak20, GameSound::Streak25, GameSound::Streak30};
}  // namespace

void CResult::takeBoard() {
    // The board is taken once per generation, so the UTF-8 nicknames are converted only when a new
    // board arrives, not on every frame.
    if (taken_ && generation_ == results_.generation()) return;
    taken_ = true;
    generation_ = results_.generation();
    // The streak marks blink from tick_, so a new board starts its blink from zero.
    tick_ = 0;
    // Lets the new board's straight-win sound play once more.
    straightWinPlayed_ = false;
    for (int i = 0; i < ResultBoard::kEntries; ++i)
        nicknames_[i] = ChatForms::utf8Of(results_.board().table().entries[i].nickname.view());
}

void CResult::update() {
    // While hidden, tick_ does not advance and no sound is taken.
    if (!results_.shown()) return;
    takeBoard();
    ++tick_;
    const uint32_t t = elapsed();
    ResultBoard& board = results_.board();
    int rows[ResultBoard::kEntries];
    // rowOrder fills rows with entry indices in rank order and returns how many rows are in use.
    const int n = board.rowOrder(rows);
    for (int r = 0; r < n; ++r) {
        // Each row's gauge reports the sound due at t through takeSound, and that sound is mapped
        // to the matching game sound.
        switch (board.gauge(rows[r]).takeSound(t)) {
            case GaugeSound::Gauge:
                sound_.play(GameSound::LevelGauge);
                break;
            case GaugeSound::LevelUp:
                sound_.play(GameSound::LevelUp);
                break;
            case GaugeSound::None:
                break;
        }
    }
    const int scene = ResultBoard::straightWinScene(board.localStreak());
    // A scene of -1 means no straight-win scene; the flag keeps the sound to a single play once
    // kStraightWinMs has passed.
    if (scene >= 0 && t >= ResultBoard::kStraightWinMs && !straightWinPlayed_) {
        straightWinPlayed_ = true;
        sound_.play(kStraightWinSounds[scene]);
    }
}

void CResult::draw(CPage& page) {
    if (!results_.shown()) return;
    takeBoard();
    const uint32_t t = elapsed();
    page.drawFrame(kBoardX, kBoardY, art_.board, 0);
    const ResultBoard& board = results_.board();
    int rows[ResultBoard::kEntries];
    const int n = board.rowOrder(rows);
    // Rows stack down from kFirstRowY: the third-ranked row (r = 2) is drawn at 289 + 2 * 25 =
    // 339.
    for (int r = 0; r < n; ++r) drawRow(page, rows[r], kFirstRowY + kRowStep * r, t);

    int digits[4];
    board.clockDigits(digits);
    // Digit frames start at 22, so a digit 7 draws frame 29.
    for (int i = 0; i < 4; ++i) page.drawFrame(kClockX[i], kClockY, art_.board, 22 + digits[i]);

    const int scene = ResultBoard::straightWinScene(board.localStreak());
    // The t >= kStraightWinMs test comes first, so the unsigned subtraction after it cannot wrap;
    // the scene then shows only until its own length has run.
    if (scene >= 0 && t >= ResultBoard::kStraightWinMs && art_.straightWin &&
        t - ResultBoard::kStraightWinMs < sceneLength(*art_.straightWin, scene))
        page.drawScene(kStraightWinX, kStraightWinY, art_.straightWin, scene, t - ResultBoard::kStraightWinMs,
                       false, 0, 31, 0);
}

void CResult::drawRow(CPage& page, int entry, int y, uint32_t t) {
    const ResultBoard& board = results_.board();
    const ResultEntry& e = board.table().entries[entry];
    // The local seat's highlight (frame 1) goes under the badge and the text.
    if (entry == board.localEntry()) page.drawFrame(kRowX, y, art_.board, 1);
    if (const int badge = board.badgeFrame(entry); badge >= 0) page.drawFrame(kRowX, y, art_.board, badge);
    font_.draw(page, 277, y + 7, nicknames_[entry], kWhite);

    char text[24];
    std::snprintf(text, sizeof text, "%d", e.found);
    drawRight(page, 386, y + 7, 40, text, kWhite);
    std::snprintf(text, sizeof text, "%d", e.score);
    drawRight(page, 386 + 38, y + 7, 40, text, kWhite);
    // The streak count is padded to two characters, so one-digit and two-digit counts line up.
    std::snprintf(text, sizeof text, "%2d", e.consecutiveWins);
    drawRight(page, 386 + 63, y + 7, 40, text, kStreakInk);
    std::snprintf(text, sizeof text, "%d ", e.resultValue);
    drawRight(page, 530, y + 7, 50, text, kWhite);
    // Drawn only when pointDifference reports a value at t. Positive values get a "+", as in "(+5)
    // ", while negative ones carry their own minus sign.
    if (int32_t diff = 0; board.pointDifference(entry, t, diff)) {
        std::snprintf(text, sizeof text, diff > 0 ? "(+%d) " : "(%d) ", diff);
        font_.draw(page, 510, y + 7, text, kWhite);
    }
    drawGauge(page, entry, kGaugeX, y, t);
    // A negative frame hides the mark; since the frame depends on tick_, the blink follows logic
    // ticks rather than repaint rate.
    if (const int mark = board.streakFrame(entry, tick_); mark >= 0)
        page.drawFrame(kStreakX, y + 3, art_.board, mark);
}

void CResult::drawGauge(CPage& page, int entry, int x, int y, uint32_t t) {
    const GaugeFrame g = results_.board().gauge(entry).at(t);
    if (g.levelShown) {
        char text[16];
        std::snprintf(text, sizeof text, "Lv.%d", g.level);
        font_.draw(page, x, y, text, kLevelInk);
    }
    // The empty gauge (frame 40) is always drawn; the fill is clipped on top of it.
    page.drawFrame(x + 36, y - 4, art_.board, 40);
    if (g.bar > 0) {
        const bool clipWas = page.clipEnabled();
        const CPage::ClipRect was = page.clipRect();
        // The fill frame is cut to g.bar pixels: with bar 20, the clip's right edge is x + 39 +
        // 19. The caller's clip rect and its on/off state are restored afterwards.
        page.setClip(x + 39, y - 1, x + 39 + g.bar - 1, y + 10);
        page.enableClip(true);
        page.drawFrame(x + 39, y - 1, art_.board, 41);
        page.setClip(was.left, was.top, was.right, was.bottom);
        page.enableClip(clipWas);
    }
    if (g.levelUpEffect && art_.levelUp && t - LevelGauge::kNewLevelMs < animationLength(*art_.levelUp, 0))
        page.drawAnimation(x, y - 8, art_.levelUp, 0, t - LevelGauge::kNewLevelMs, false, 0, 31, 0);
}

void CResult::drawRight(CPage& page, int x, int y, int width, const char* text, uint16_t colour) {
    // Right-aligns text inside width: text 30 px wide at x 386, width 40, starts at x 396.
    font_.draw(page, x + width - font_.measure(text), y, text, colour);
}

}  // namespace zembla
