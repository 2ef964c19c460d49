// The skinned scroll bar against a pane of rows: where the thumb sits, what
// a press, a hold, a drag and a release scroll, and what it paints.
#include <algorithm>

#include "ControlsHost.h"
#include "controls/CSkinVerticleScrollbar.h"

namespace zembla::test {
namespace {

// Each row of content is one scroll unit. The range is rows minus the page, never below 0, and
// scrollRows keeps top within 0..range, so 48 rows give range 38 and a pane of 5 rows never moves.
class RowPane final : public Scrollable {
  public:
    int rows = 0, page = 10, top = 0;
    int scrollRange() override { return std::max(0, rows - page); }
    int scrollPosition() override { return top; }
    int pageRows() override { return page; }
    void scrollRows(int n) override { top = std::clamp(top + n, 0, scrollRange()); }
};

void solid(CPage& p, int w, int h, uint16_t colour) {
    p.create(w, h);
    p.fillRect(0, 0, w - 1, h - 1, colour);
}

// Arrows 14 x 14, thumb 14 x 20, track tile 14 x 8; the pressed and
// dragged images in their own colours so the page shows which is drawn.
constexpr uint16_t kUp = 0x001F, kUpPressed = 0x03E0, kThumb = 0x7C00, kThumbDragged = 0x7FE0, kSpan = 0x4210;

void pair(CPage& p, uint16_t a, uint16_t b, int h) {
    solid(p, 28, h, a);
    p.fillRect(14, 0, 27, h - 1, b);
}

class SkinScrollbarTest : public ControlsHost {
  protected:
    static constexpr int kHeight = 200;  // free track: 200 - 14 - 14 - 20 = 152
    CSkinVerticleScrollbar bar;
    RowPane pane;
    // This is the fake time the loop's timers read, and only advance moves it.
    uint64_t clockMs = 1000;

    void SetUp() override {
        ControlsHost::SetUp();
        host.loop().setTimerClock([this] { return clockMs; });
        // px and py add the bar's page corner, (150, 120), to points given in the bar.
        ASSERT_TRUE(bar.create(dialog, Rect::ofSize(50, 20, 14, kHeight)));
        CPage up, down, thumb, span;
        // Both arrows use the same colours, so tests tell them apart only by where they are drawn.
        pair(up, kUp, kUpPressed, 14);
        pair(down, kUp, kUpPressed, 14);
        pair(thumb, kThumb, kThumbDragged, 20);
        solid(span, 14, 8, kSpan);
        bar.setPictures(up, down, thumb, span);
        bar.attach(&pane);
        // The 152 free pixels over a range of 38 give 4 pixels a row.
        pane.rows = 48;  // range 38: 4 pixels a row
        bar.update();
    }
    void TearDown() override { host.loop().setTimerClock(nullptr); }
    void advance(uint64_t ms) {
        // Step so every due timer runs at its own time.
        for (uint64_t i = 0; i < ms; ++i) {
            ++clockMs;
            host.loop().drain();
        }
    }
    // Page coordinates of a point of the bar.
    int px(int x = 7) { return 150 + x; }
    int py(int y) { return 120 + y; }
};

// The thumb top is 14 + top × 4: top 19 gives 90, and top 38 gives 166.
TEST_F(SkinScrollbarTest, ThumbFollowsThePanePositionOverTheFreeTrack) {
    EXPECT_EQ(bar.thumbTop(), 14);
    pane.top = 19;
    bar.update();
    EXPECT_EQ(bar.thumbTop(), 14 + 76);
    pane.top = 38;
    bar.update();
    EXPECT_EQ(bar.thumbTop(), kHeight - 14 - 20) << "the last row puts the thumb on the down arrow's top";
}

// With a range of 0 the thumb stays at 14, and a press and release at y 190, on the down arrow,
// leave the pane at row 0.
TEST_F(SkinScrollbarTest, PaneWithNothingToScrollKeepsTheThumbBelowTheUpArrow) {
    pane.rows = 5;
    pane.top = 0;
    bar.update();
    EXPECT_EQ(bar.thumbTop(), 14);
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(190));
    mouse(SDL_MOUSEBUTTONUP, px(), py(190));
    EXPECT_EQ(pane.top, 0);
    EXPECT_EQ(bar.thumbTop(), 14);
}

// Press on the down arrow, hold, release: rows scrolled by each hold time.
TEST_F(SkinScrollbarTest, HoldingAnArrowWaits250msThenRepeatsEvery50ms) {
    const struct {
        uint64_t heldMs;
        int rows;
    } cases[] = {{0, 1}, {249, 1}, {250, 1}, {299, 1}, {300, 2}, {349, 2}, {350, 3}, {500, 6}};
    for (const auto& c : cases) {
        pane.top = 0;
        bar.update();
        // y 195 is on the down arrow, which covers 186..200.
        mouse(SDL_MOUSEBUTTONDOWN, px(), py(kHeight - 5));
        EXPECT_TRUE(bar.downPressed());
        advance(c.heldMs);
        mouse(SDL_MOUSEBUTTONUP, px(), py(kHeight - 5));
        EXPECT_EQ(pane.top, c.rows) << "held " << c.heldMs << " ms";
        EXPECT_FALSE(bar.downPressed());
    }
    // Holding the up arrow for 400 ms from row 10 scrolls 1 + 150 / 50 = 4 rows up.
    pane.top = 10;
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(3));
    advance(400);
    mouse(SDL_MOUSEBUTTONUP, px(), py(3));
    EXPECT_EQ(pane.top, 10 - 4);
}

// The same 300 ms hold that scrolls 2 rows when released on the arrow gives only 1 when released
// off the bar, and no repeat follows.
TEST_F(SkinScrollbarTest, ReleasingOutsideTheBarAddsNoRowAndStopsTheRepeat) {
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(kHeight - 5));
    advance(300);
    mouse(SDL_MOUSEBUTTONUP, px(40), py(kHeight - 5));
    EXPECT_EQ(pane.top, 1);
    advance(200);
    EXPECT_EQ(pane.top, 1);
}

TEST_F(SkinScrollbarTest, DraggingTheThumbScrollsToTheRowUnderItAndReleaseSnapsIt) {
    // y 24 is inside the thumb at 14..34, 10 pixels below its top. Moving to 64 puts the thumb top
    // at 54, which is 40 pixels into the track: 40 / 4 = row 10.
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(24));
    EXPECT_TRUE(bar.dragging());
    mouse(SDL_MOUSEMOTION, px(), py(14 + 40 + 10));  // thumb top 54: 40 pixels, row 10
    EXPECT_EQ(pane.top, 10);
    EXPECT_EQ(bar.thumbTop(), 54);
    // Beyond either end, the row stays within 0..38.
    mouse(SDL_MOUSEMOTION, px(), py(kHeight + 50));  // past the end: the last row
    EXPECT_EQ(pane.top, 38);
    EXPECT_EQ(bar.thumbTop(), kHeight - 14 - 20);
    mouse(SDL_MOUSEMOTION, px(), py(-80));
    EXPECT_EQ(pane.top, 0);
    mouse(SDL_MOUSEBUTTONUP, px(), py(-80));
    EXPECT_FALSE(bar.dragging());
    // After release, the thumb sits where its row puts it: row 0, at y 14.
    EXPECT_EQ(bar.thumbTop(), 14);
}

// From row 15, a release below the thumb pages down 10 rows to 25. The thumb then moves to 114, so
// y 20 is above it, and that release pages back to 15.
TEST_F(SkinScrollbarTest, ReleaseOnTheTrackPagesTowardsIt) {
    pane.top = 15;  // thumb at 74..94
    bar.update();
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(150));
    mouse(SDL_MOUSEBUTTONUP, px(), py(150));
    EXPECT_EQ(pane.top, 25);
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(20));
    mouse(SDL_MOUSEBUTTONUP, px(), py(20));
    EXPECT_EQ(pane.top, 15);
}

// Row 19 puts the thumb at 90..110, so y 100 is on the thumb and y 30 is on the track tile.
TEST_F(SkinScrollbarTest, PaintsArrowsTrackAndThumbWithTheirPressedImages) {
    pane.top = 19;
    bar.update();
    EXPECT_EQ(page().pixel(px(), py(5)), kUp);
    EXPECT_EQ(page().pixel(px(), py(kHeight - 5)), kUp);
    EXPECT_EQ(page().pixel(px(), py(30)), kSpan);
    EXPECT_EQ(page().pixel(px(), py(90 + 10)), kThumb);
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(kHeight - 5));
    // Only the pressed arrow changes image.
    EXPECT_EQ(page().pixel(px(), py(kHeight - 5)), kUpPressed);
    EXPECT_EQ(page().pixel(px(), py(5)), kUp);
    mouse(SDL_MOUSEBUTTONUP, px(), py(kHeight - 5));
    mouse(SDL_MOUSEBUTTONDOWN, px(), py(bar.thumbTop() + 5));
    EXPECT_EQ(page().pixel(px(), py(bar.thumbTop() + 5)), kThumbDragged);
    mouse(SDL_MOUSEBUTTONUP, px(), py(bar.thumbTop() + 5));
}

// This bar has no pictures and covers page 200..214 by 120..220. Its middle shows kBackground, but
// 3 pixels from its top it does not.
TEST_F(SkinScrollbarTest, WithoutPicturesTheBackgroundAndPlainBlocksShow) {
    CSkinVerticleScrollbar plain;
    ASSERT_TRUE(plain.create(dialog, Rect::ofSize(100, 20, 14, 100)));
    EXPECT_EQ(page().pixel(200 + 7, 120 + 50), CSkinVerticleScrollbar::kBackground);
    EXPECT_NE(page().pixel(200 + 7, 120 + 3), CSkinVerticleScrollbar::kBackground);
}

}  // namespace
}  // namespace zembla::test
