// ShowMessage runs a nested modal loop and returns when OK, Enter or Escape
// ends it; without its pictures the text and the OK button still show.
#include "DialogHost.h"
#include "dialogs/CMessageDlg.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

class MessageDlgTest : public test::DialogHost {
  protected:
    test::ModalOperator user;
    // DialogHost::SetUp runs first, so the program folder, the image directory and the click-sound
    // recorder exist before the operator is attached to the host's windows.
    void SetUp() override {
        DialogHost::SetUp();
        ASSERT_TRUE(user.create(host.windows()));
    }
    // The dialog's top window while the nested loop runs. Once the loop has ended this is null,
    // which the tests check.
    Window* box() { return host.windows().modalRoot(); }
    // Linear search of the box's direct children by control id. It returns nullptr when no child
    // has that id, and the callers dereference the result directly, so they only ask for ids the
    // dialog creates.
    Window* child(int id) {
        for (Window* w : box()->children())
            if (w->controlId() == id) return w;
        return nullptr;
    }
    void clickOk() { test::ModalOperator::clickControl(*box(), CMessageDlg::kIdOk); }
    // The nested modal loop only ends when something inside a whenShown callback closes the box,
    // so the callback must be set before this is called.
    bool show() { return ShowMessage(host.windows(), "방이 꽉 찼습니다.", font.get()); }
};

// The picture is 348 x 215 with a 6-pixel magenta corner, and the strip is 88 x 26 per state, four
// states high. The rect is captured inside the callback because box() is already null after the
// loop.
TEST_F(MessageDlgTest, OkEndsTheModalLoopAfterTheClickSound) {
    picture("Notice_big.bmp", 348, 215, {90, 90, 200}, 6);
    buttonStrip("obtn_ok.bmp", 88, 26);
    Rect shown;
    user.whenShown([&] {
        shown = box()->rect();
        clickOk();
    });
    EXPECT_TRUE(show());
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(shown.width(), 348);
    EXPECT_EQ(shown.height(), 215);
    // Centred across a 1024-pixel width: (1024 - 348) / 2 = 338.
    EXPECT_EQ(shown.left, (1024 - 348) / 2);
    EXPECT_EQ(sounds, std::vector<std::string>{"Sound\\click.wav"});
}

TEST_F(MessageDlgTest, EnterAndEscapeEndItToo) {
    // Each key gets its own show(), and whenShown is set again each time, so every run has a
    // callback that ends it.
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_ESCAPE}) {
        user.whenShown([k] {
            // A zeroed event with only the type, state and key set is queued with SDL_PushEvent,
            // so the modal loop reads it as real keyboard input.
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = k;
            SDL_PushEvent(&e);
        });
        EXPECT_TRUE(show()) << k;
        EXPECT_EQ(box(), nullptr);
    }
}

// No picture files are written in this test, so the dialog has to fall back to drawing its text
// and button without them.
TEST_F(MessageDlgTest, WithoutPicturesTheTextAndButtonStillShow) {
    int textPixels = 0, buttonPixels = 0;
    user.whenShown([&] {
        const Rect text = child(CMessageDlg::kIdText)->screenRect();
        const Rect ok = child(CMessageDlg::kIdOk)->screenRect();
        textPixels = countNot(text, 0x739C);  // ink on the 0xE0E0E0 background
        // The subtraction removes a one-pixel frame's edge pixels. For example, a 10 x 4 rect has
        // 2 * (10 + 4 - 2) = 24 of them.
        buttonPixels = countNot(ok, 0x6318) - 2 * (ok.width() + ok.height() - 2);  // label inside the frame
        clickOk();
    });
    EXPECT_TRUE(show());
    EXPECT_GT(textPixels, 20);
    EXPECT_GT(buttonPixels, 10);
}

}  // namespace
}  // namespace zembla
