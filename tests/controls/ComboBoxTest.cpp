// Combo boxes: the plain choice opened by a click and chosen from its list,
// the keys, closing when the focus leaves, and the editable kind.
#include "ControlsHost.h"
#include "controls/CComboBox.h"

namespace zembla {
namespace {

class ComboBoxTest : public test::ControlsHost {
  protected:
    // At dialog (10, 10), 120 x 20: the page's (110, 110).
    void make(CComboBox& combo) {
        combo.setFont(font.get());
        ASSERT_TRUE(combo.create(dialog, Rect::ofSize(10, 10, 120, 20), true, 1200));
        for (const char* s : {"창모드", "풀스크린", "third"}) combo.addItem(s);
    }
    std::vector<std::pair<int, int>> selChanges() {
        std::vector<std::pair<int, int>> out;
        for (auto c : dialog.commands)
            if (c.second == CComboBox::kNotifySelChange) out.push_back(c);
        return out;
    }
};

TEST_F(ComboBoxTest, AClickOpensTheListBelowAndARowChooses) {
    CComboBox combo;
    make(combo);
    click(150, 115);
    ASSERT_TRUE(combo.isOpen());
    // The list lies just below the box (page y 130): its second row is chosen.
    CListControl probe;
    probe.setFont(font.get());
    click(150, 130 + 1 + probe.rowHeight() + probe.rowHeight() / 2);
    EXPECT_FALSE(combo.isOpen());
    EXPECT_EQ(combo.selected(), 1);
    EXPECT_EQ(combo.text(), "풀스크린");
    EXPECT_EQ(selChanges(), (std::vector<std::pair<int, int>>{{1200, CComboBox::kNotifySelChange}}));
    EXPECT_TRUE(combo.hasFocus());
}

TEST_F(ComboBoxTest, KeysStepChooseAndClose) {
    CComboBox combo;
    make(combo);
    combo.setFocus();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(combo.selected(), 1);
    key(SDLK_DOWN, KMOD_LALT);
    ASSERT_TRUE(combo.isOpen());
    key(SDLK_DOWN);
    key(SDLK_RETURN);
    EXPECT_FALSE(combo.isOpen());
    EXPECT_EQ(combo.selected(), 2);
    key(SDLK_F4);
    key(SDLK_UP);
    key(SDLK_ESCAPE);  // closes without choosing
    EXPECT_FALSE(combo.isOpen());
    EXPECT_EQ(combo.selected(), 2);
    EXPECT_EQ(selChanges().size(), 3u);
    key(SDLK_F4);
    host.windows().setFocus(&dialog);  // the focus leaving closes the list
    EXPECT_FALSE(combo.isOpen());
}

TEST_F(ComboBoxTest, AnEditableBoxTakesTypingAndChoices) {
    CComboBox combo(true);
    make(combo);
    click(115, 115);  // on the text: the edit box takes the focus, the list stays shut
    EXPECT_FALSE(combo.isOpen());
    text("abc");
    EXPECT_EQ(combo.text(), "abc");
    click(110 + 120 - 5, 115);  // the arrow
    ASSERT_TRUE(combo.isOpen());
    key(SDLK_HOME);
    key(SDLK_RETURN);
    EXPECT_EQ(combo.text(), "창모드");
    bool changeSeen = false;
    for (auto c : dialog.commands)
        changeSeen = changeSeen || (c.first == 1200 && c.second == CEditBox::kNotifyChange);
    EXPECT_TRUE(changeSeen);  // the edit box's notices come as the combo's
}

}  // namespace
}  // namespace zembla
