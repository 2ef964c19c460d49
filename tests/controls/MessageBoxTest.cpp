// The message box as a nested modal loop: it returns the button chosen by a
// click, Enter, Escape or the close request, and is gone afterwards.
#include "ControlsHost.h"
#include "ModalOperator.h"
#include "controls/MessageBox.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

// The box runs its own nested loop, so the test acts on it through a hidden ModalOperator window
// whose timer fires inside that loop.
class MessageBoxTest : public test::ControlsHost {
  protected:
    test::ModalOperator user;
    void SetUp() override {
        ControlsHost::SetUp();
        ASSERT_TRUE(user.create(host.windows()));
    }
    // Pushes SDL events once the box is up.
    void whenShown(std::function<void()> act) { user.whenShown(std::move(act)); }
    // While the box is up it is the modal root; afterwards this is null.
    Window* box() { return host.windows().modalRoot(); }
    // The click is queued at the centre of the box's child with this control id.
    void clickButton(int id) { test::ModalOperator::clickControl(*box(), id); }
    // Only a key-down is pushed into the SDL queue, where the box's loop reads it.
    void pushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    // Blocks until the box closes and gives back the chosen result.
    MessageBoxResult show(MessageBoxButtons buttons) {
        return runMessageBox(host.windows(), "방을 나가시겠습니까?", "알림", buttons, font.get());
    }
};

TEST_F(MessageBoxTest, ButtonsAndKeysGiveTheirResults) {
    struct Case {
        MessageBoxButtons buttons;
        std::function<void()> act;
        MessageBoxResult expected;
    } cases[] = {
        {MessageBoxButtons::YesNo, [this] { clickButton(MessageBoxDialog::kIdFirstButton); },
         MessageBoxResult::Yes},
        {MessageBoxButtons::YesNo, [this] { clickButton(MessageBoxDialog::kIdSecondButton); },
         MessageBoxResult::No},
        {MessageBoxButtons::YesNo, [this] { pushKey(SDLK_RETURN); }, MessageBoxResult::Yes},
        {MessageBoxButtons::YesNo, [this] { pushKey(SDLK_ESCAPE); }, MessageBoxResult::No},
        {MessageBoxButtons::Ok, [this] { clickButton(MessageBoxDialog::kIdFirstButton); },
         MessageBoxResult::Ok},
        {MessageBoxButtons::Ok, [this] { pushKey(SDLK_ESCAPE); }, MessageBoxResult::Ok},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The action must be armed before show, because show does not return until that action
        // closes the box.
        whenShown(cases[i].act);
        EXPECT_EQ(show(cases[i].buttons), cases[i].expected) << "case " << i;
        EXPECT_EQ(box(), nullptr);
    }
}

TEST_F(MessageBoxTest, TheBoxIsModalAndDrawnCentred) {
    int outsideClicks = 0;
    uint16_t centre = 0;
    whenShown([&] {
        ASSERT_NE(box(), nullptr);
        const Rect r = box()->screenRect();
        // The box's horizontal midpoint is at x 512.
        EXPECT_EQ(r.left + r.right, 1024);
        EXPECT_EQ(r.width(), 320);
        dialog.commands.clear();
        // A click on the dialog beneath goes nowhere while the box is up.
        click(105, 105);
        outsideClicks = static_cast<int>(dialog.commands.size());
        // Painting now makes the pixel read below show the box as drawn.
        host.paintNow();
        centre = host.page().pixel(r.left + 3, r.top + 30);
        // Enter closes the box, so show can return Ok.
        pushKey(SDLK_RETURN);
    });
    EXPECT_EQ(show(MessageBoxButtons::Ok), MessageBoxResult::Ok);
    EXPECT_EQ(outsideClicks, 0);
    EXPECT_EQ(centre, 0x6318);  // the box's face
}

TEST_F(MessageBoxTest, QuittingUnderTheBoxGivesCancel) {
    // Quitting the loop while the box is up ends it with Cancel, a result none of the buttons
    // gives.
    whenShown([&] { host.loop().quit(0); });
    EXPECT_EQ(show(MessageBoxButtons::YesNo), MessageBoxResult::Cancel);
}

}  // namespace
}  // namespace zembla
