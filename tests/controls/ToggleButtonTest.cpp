// Check boxes and radio groups, clicked through SDL mouse events and Space.
#include "ControlsHost.h"
#include "controls/CheckBox.h"
#include "controls/RadioButton.h"

namespace zembla {
namespace {

class ToggleButtonTest : public test::ControlsHost {
  protected:
    // A box at dialog (x, y), 100 x 16: its centre on the page.
    template <class T>
    void place(T& w, int x, int y, int id) {
        ASSERT_TRUE(w.create(dialog, Rect::ofSize(x, y, 100, 16), true, id));
        w.setFont(font.get());
    }
    void clickAt(int x, int y) { click(100 + x + 5, 100 + y + 8); }
};

TEST_F(ToggleButtonTest, ACheckBoxFlipsOnClickAndSpaceAndTellsItsParent) {
    CheckBox box;
    place(box, 10, 10, 1014);
    box.setText("효과음끄기");
    const Rect mark = Rect::ofSize(110, 110 + 1, ToggleButton::kMarkSize, ToggleButton::kMarkSize);
    const int emptyInk = countNot(mark, 0x7FFF);
    clickAt(10, 10);
    EXPECT_TRUE(box.checked());
    EXPECT_GT(countNot(mark, 0x7FFF), emptyInk);  // the tick is drawn
    key(SDLK_SPACE);
    EXPECT_FALSE(box.checked());
    // Pressed on the box, released outside it: no click.
    mouse(SDL_MOUSEBUTTONDOWN, 115, 118);
    mouse(SDL_MOUSEBUTTONUP, 300, 300);
    EXPECT_FALSE(box.checked());
    box.enable(false);
    clickAt(10, 10);
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(dialog.commands, (std::vector<std::pair<int, int>>{{1014, 0}, {1014, 0}}));
}

TEST_F(ToggleButtonTest, ARadioButtonClearsOnlyItsOwnGroup) {
    RadioButton full, windowed, a, b;
    place(full, 10, 10, 1);
    place(windowed, 10, 30, 2);
    place(a, 150, 10, 3);
    place(b, 150, 30, 4);
    a.setGroup(1), b.setGroup(1);
    full.select();
    a.select();
    clickAt(10, 30);
    EXPECT_FALSE(full.checked());
    EXPECT_TRUE(windowed.checked());
    EXPECT_TRUE(a.checked());  // the other group is untouched
    clickAt(10, 30);           // clicking the checked one keeps it
    EXPECT_TRUE(windowed.checked());
    clickAt(150, 30);
    EXPECT_FALSE(a.checked());
    EXPECT_TRUE(b.checked());
    EXPECT_TRUE(windowed.checked());
}

}  // namespace
}  // namespace zembla
