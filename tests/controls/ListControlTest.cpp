// The list control: rows with icons, full-row selection by click and keys,
// the scroll position, and cells kept inside their columns.
#include "ControlsHost.h"
#include "controls/CListControl.h"

namespace zembla {
namespace {

constexpr uint16_t kBack = 0x739C;  // 0xE0E0E0
constexpr uint16_t kInk = 0x2529;   // 0x484848
constexpr uint16_t kWhite = 0x7FFF;
constexpr uint16_t kMarkA = 0x7C00, kMarkB = 0x03E0;

class ListControlTest : public test::ControlsHost {
  protected:
    CListControl list;
    CPage icons;  // two 15 x 15 icons, white transparent, a 5 x 5 mark in the middle of each
    void SetUp() override {
        ControlsHost::SetUp();
        ASSERT_TRUE(icons.create(30, 15));
        icons.fillRect(0, 0, 29, 14, kWhite);
        icons.fillRect(5, 5, 9, 9, kMarkA);
        icons.fillRect(20, 5, 24, 9, kMarkB);
        ASSERT_TRUE(list.create(dialog, Rect::ofSize(10, 10, 150, 100), true, 1020));
        list.setFont(font.get());
        list.setColours({kBack, kInk, 0x0010, kWhite, 0x6318});
        list.setIcons(&icons, 15, kWhite);
        list.addColumn("ID", 130);
        for (int i = 0; i < 20; ++i) list.addRow("player" + std::to_string(i), i % 2);
    }
    // The page point at the middle of a row's icon.
    Point iconCentre(int visibleRow) {
        const int h = list.rowHeight();
        return {110 + 2 + 7, 110 + visibleRow * h + (h - 15) / 2 + 7};
    }
};

TEST_F(ListControlTest, RowsShowTheirIconsWithTheKeyColourLeftOut) {
    const CPage& p = page();
    const Point a = iconCentre(0), b = iconCentre(1);
    EXPECT_EQ(p.pixel(a.x, a.y), kMarkA);
    EXPECT_EQ(p.pixel(b.x, b.y), kMarkB);
    EXPECT_EQ(p.pixel(a.x - 6, a.y), kBack);  // white of the icon is not drawn
    list.setIcon(0, 1);                       // the parent flips a row's icon
    EXPECT_EQ(page().pixel(a.x, a.y), kMarkB);
    list.setIcon(0, 7);  // past the strip: nothing drawn
    EXPECT_EQ(page().pixel(a.x, a.y), kBack);
}

TEST_F(ListControlTest, AClickSelectsTheFullRowAndTellsTheParent) {
    const int h = list.rowHeight();
    click(150, 110 + 2 * h + 1);
    EXPECT_EQ(list.selected(), 2);
    EXPECT_EQ(dialog.commands, (std::vector<std::pair<int, int>>{{1020, CListControl::kNotifyClick}}));
    const CPage& p = page();
    EXPECT_EQ(p.pixel(110, 110 + 2 * h), 0x0010);        // highlighted at the left edge ...
    EXPECT_EQ(p.pixel(110 + 149, 110 + 2 * h), 0x0010);  // ... and at the right, past the column
    EXPECT_EQ(p.pixel(110, 110 + 3 * h), kBack);
    list.clear();
    click(150, 115);
    EXPECT_EQ(list.selected(), CListControl::kNone);
}

TEST_F(ListControlTest, KeysAndTheWheelMoveTheScrollPosition) {
    const int visible = list.visibleRows();
    ASSERT_LT(visible, 20);
    list.setFocus();
    key(SDLK_DOWN);
    EXPECT_EQ(list.selected(), 0);
    key(SDLK_END);
    EXPECT_EQ(list.selected(), 19);
    EXPECT_EQ(list.topRow(), 20 - visible);
    key(SDLK_HOME);
    EXPECT_EQ(list.topRow(), 0);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;  // towards the user: down the list
    SDL_WarpMouseInWindow(nullptr, 150, 150);
    host.windows().mouseMove({150, 150}, 0);
    push(wheel);
    EXPECT_EQ(list.topRow(), 3);
    list.setTopRow(1000);
    EXPECT_EQ(list.topRow(), 20 - visible);
    EXPECT_EQ(list.rowAt({5, 1}), 20 - visible);
    list.removeRow(19);
    EXPECT_EQ(list.topRow(), 19 - visible);
}

TEST_F(ListControlTest, ACellStaysInsideItsColumn) {
    list.clear();
    list.addRow("가나다라마바사아자차카타파하가나다라마바사아자차카타파하");
    const CPage& p = page();
    int outside = 0;
    for (int y = 110; y < 110 + list.rowHeight(); ++y)
        for (int x = 110 + 130; x < 110 + 150; ++x) outside += p.pixel(x, y) != kBack;
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace zembla
