// The message box as a nested modal loop: it returns the button chosen by a
// click, Enter, Escape or the close request, and is gone afterwards.
#include "ControlsHost.h"
#include "controls/MessageBox.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

// Acts on the box from inside its modal loop, as a user would, when its timer fires.
class Operator : public Window {
  public:
    std::function<void()> act;
    void onTimer(uint32_t id) override {
        killTimer(id);
        if (act) act();
    }
};

class MessageBoxTest : public test::ControlsHost {
  protected:
    Operator user;
    void SetUp() override {
        ControlsHost::SetUp();
        ASSERT_TRUE(user.create(host.windows().desktop(), Rect::ofSize(0, 0, 1, 1), false));
    }
    // Pushes SDL events once the box is up.
    void whenShown(std::function<void()> act) {
        user.act = std::move(act);
        user.setTimer(1, 1);
    }
    Window* box() { return host.windows().modalRoot(); }
    void clickButton(int id) {
        for (Window* w : box()->children()) {
            if (w->controlId() != id) continue;
            const Rect r = w->screenRect();
            const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = x, e.button.y = y;
                SDL_PushEvent(&e);
            }
        }
    }
    void pushKey(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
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
        EXPECT_EQ(r.left + r.right, 1024);
        EXPECT_EQ(r.width(), 320);
        dialog.commands.clear();
        // A click on the dialog beneath goes nowhere while the box is up.
        click(105, 105);
        outsideClicks = static_cast<int>(dialog.commands.size());
        host.paintNow();
        centre = host.page().pixel(r.left + 3, r.top + 30);
        pushKey(SDLK_RETURN);
    });
    EXPECT_EQ(show(MessageBoxButtons::Ok), MessageBoxResult::Ok);
    EXPECT_EQ(outsideClicks, 0);
    EXPECT_EQ(centre, 0x6318);  // the box's face
}

TEST_F(MessageBoxTest, QuittingUnderTheBoxGivesCancel) {
    whenShown([&] { host.loop().quit(0); });
    EXPECT_EQ(show(MessageBoxButtons::YesNo), MessageBoxResult::Cancel);
}

}  // namespace
}  // namespace zembla
