// Composition of the window tree into the page, checked pixel by pixel.
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "gfx/CPage.h"
#include "platform/Compositor.h"
#include "platform/EventLoop.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

using test::ProbeWindow;

// Pixel values that picture() turns into letters; 0 is black.
constexpr uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F, kWhite = 0x7FFF;

// The window manager and the page are both 16 by 8, so every window coordinate is a page pixel.
class CompositionTest : public ::testing::Test {
  protected:
    EventLoop loop;
    WindowManager wm{loop, 16, 8};
    CPage page;
    void SetUp() override { ASSERT_TRUE(page.create(16, 8)); }
    // Composes only the region marked dirty since the last call, and takeDirty clears it, so a
    // second compose with no change draws nothing.
    void compose() { Compositor::compose(wm, page, wm.takeDirty()); }
    // The page as rows of letters: . black, R G B W, ? other.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < page.height(); ++y) {
            std::string row;
            for (int x = 0; x < page.width(); ++x) {
                switch (page.pixel(x, y)) {
                    case 0:
                        row += '.';
                        break;
                    case kRed:
                        row += 'R';
                        break;
                    case kGreen:
                        row += 'G';
                        break;
                    case kBlue:
                        row += 'B';
                        break;
                    case kWhite:
                        row += 'W';
                        break;
                    default:
                        row += '?';
                }
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// Red covers columns 1-6 and rows 1-5. Green sits at red's (2,1), so columns 3-8 and rows 2-3, but
// it is clipped to red's column 6. Blue covers columns 5-8 and rows 3-6, and is drawn over both
// because it was created later on the desktop.
TEST_F(CompositionTest, NestedWindowsAreClippedToTheirParents) {
    ProbeWindow red{kRed}, green{kGreen}, blue{kBlue};
    red.create(wm.desktop(), Rect::ofSize(1, 1, 6, 5));
    green.create(red, Rect::ofSize(2, 1, 6, 2));          // runs past red's right edge
    blue.create(wm.desktop(), Rect::ofSize(5, 3, 4, 4));  // above red
    compose();
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "................",
                             ".RRRRRR.........",
                             ".RRGGGG.........",
                             ".RRGGBBBB.......",
                             ".RRRRBBBB.......",
                             ".RRRRBBBB.......",
                             ".....BBBB.......",
                             "................",
                         }));
}

// The false argument creates green hidden. Showing it paints columns 2-5 over red, and hiding it
// lets red show through again.
TEST_F(CompositionTest, HiddenWindowsAreNotDrawnAndShowingRepaintsThem) {
    ProbeWindow red{kRed}, green{kGreen};
    red.create(wm.desktop(), Rect::ofSize(0, 0, 4, 2));
    green.create(wm.desktop(), Rect::ofSize(2, 0, 4, 2), false);
    compose();
    EXPECT_EQ(picture()[0], "RRRR............");
    green.show(true);
    compose();
    EXPECT_EQ(picture()[0], "RRGGGG..........");
    green.show(false);
    compose();
    EXPECT_EQ(picture()[0], "RRRR............");
}

// The mask cuts the corners of shaped, at page (2,1) and 6 by 4. Inner covers page columns 5-7 and
// is cut by the same mask: row 1 keeps columns 5-6 only, because mask column 5, page column 7, is
// '.'. Red shows in every cut-away pixel.
TEST_F(CompositionTest, AnOutlineCutsTheWindowAndItsChildren) {
    ProbeWindow red{kRed}, shaped{kWhite}, inner{kBlue};
    red.create(wm.desktop(), Rect::ofSize(0, 0, 16, 8));
    shaped.create(wm.desktop(), Rect::ofSize(2, 1, 6, 4));
    inner.create(shaped, Rect::ofSize(3, 0, 3, 4));
    shaped.setShape(ShapeMask::fromText({".####.", "######", "######", ".####."}));
    compose();
    EXPECT_EQ(picture(), (std::vector<std::string>{
                             "RRRRRRRRRRRRRRRR",
                             "RRRWWBBRRRRRRRRR",
                             "RRWWWBBBRRRRRRRR",
                             "RRWWWBBBRRRRRRRR",
                             "RRRWWBBRRRRRRRRR",
                             "RRRRRRRRRRRRRRRR",
                             "RRRRRRRRRRRRRRRR",
                             "RRRRRRRRRRRRRRRR",
                         }));
}

// fillRect takes inclusive corners here: (0,0,2,1) fills all 3x2 pixels and (0,0,0,0) one pixel.
// Pixels of the key colour fall outside the outline.
TEST_F(CompositionTest, AnOutlineFromAPageCutsAwayTheKeyColour) {
    CPage art;
    ASSERT_TRUE(art.create(3, 2));
    const uint16_t magenta = 0x7C1F;
    art.fillRect(0, 0, 2, 1, kGreen);
    art.fillRect(0, 0, 0, 0, magenta);
    art.fillRect(2, 1, 2, 1, magenta);
    ShapeMask m = ShapeMask::fromPage(art, magenta);
    EXPECT_FALSE(m.contains(0, 0));
    EXPECT_TRUE(m.contains(1, 0));
    EXPECT_TRUE(m.contains(0, 1));
    EXPECT_FALSE(m.contains(2, 1));
    EXPECT_FALSE(m.contains(3, 0));  // outside is never inside
    CPage plain;
    ASSERT_TRUE(plain.create(3, 2));
    ShapeMask whole = ShapeMask::fromPage(plain, magenta);  // no key pixels: the whole rectangle
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_TRUE(whole.contains(x, y));
}

// Invalidating right repaints only right, which the paint counters show. Moving right from columns
// 8-11, rows 0-3, to columns 10-13, rows 4-7, leaves its old place black.
TEST_F(CompositionTest, OnlyTheInvalidPartIsRedrawn) {
    ProbeWindow left{kRed}, right{kGreen};
    left.create(wm.desktop(), Rect::ofSize(0, 0, 4, 4));
    right.create(wm.desktop(), Rect::ofSize(8, 0, 4, 4));
    compose();
    const int leftPaints = left.paints, rightPaints = right.paints;
    EXPECT_FALSE(wm.needsPaint());
    right.invalidate();
    compose();
    EXPECT_EQ(left.paints, leftPaints);
    EXPECT_EQ(right.paints, rightPaints + 1);
    // Moving shows what was beneath the old place.
    right.moveTo(10, 4);
    compose();
    EXPECT_EQ(picture()[0], "RRRR............");
    EXPECT_EQ(picture()[4], "..........GGGG..");
}

}  // namespace
}  // namespace zembla
