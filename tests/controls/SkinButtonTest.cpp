// The skinned buttons: the window button from a picture strip, the bitmap
// check and radio boxes, and the sprite buttons drawn on a page.
#include <string>

#include "ControlsHost.h"
#include "controls/CBmpCheckButton.h"
#include "controls/CGraphButton.h"
#include "controls/CMyButton.h"
#include "controls/SkinClickSound.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

// One colour per image of a strip, stacked (or side by side) as the pictures are.
void makeStrip(CPage& strip, int w, int h, const std::vector<uint16_t>& colours, bool sideBySide = false) {
    // n images give a page of w by h × n stacked, or w × n by h side by side; four colours at 40 ×
    // 20 make a 40 × 80 strip. The last row or column of image i is passed as i × size + size − 1.
    const int n = static_cast<int>(colours.size());
    ASSERT_TRUE(strip.create(sideBySide ? w * n : w, sideBySide ? h : h * n));
    for (int i = 0; i < n; ++i) {
        if (sideBySide)
            strip.fillRect(i * w, 0, i * w + w - 1, h - 1, colours[i]);
        else
            strip.fillRect(0, i * h, w - 1, i * h + h - 1, colours[i]);
    }
}

// Colours are 15-bit values with five bits each for red, green and blue, red highest, packed the
// same way as pattern555 in the bitmap tests.
constexpr uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F, kWhite = 0x7FFF;

// Records clicks heard by the dialog and sounds played, in one ordered log.
class SkinButtonTest : public test::ControlsHost {
  protected:
    // Holds only the sounds played; heard() appends the dialog's commands after them.
    std::vector<std::string> log;
    CMyButton button;
    // Four 40 × 20 images, red, green, blue and white, built in SetUp for tests that create the
    // button themselves.
    CPage strip;

    void SetUp() override {
        ControlsHost::SetUp();
        // Sounds go into the log instead of being played. The player is set through a static call,
        // so TearDown must clear it before this fixture and its log are gone.
        SkinClickSound::setPlayer([this](std::string_view f) { log.push_back("sound " + std::string(f)); });
        makeStrip(strip, 40, 20, {kRed, kGreen, kBlue, kWhite});
    }
    void TearDown() override { SkinClickSound::setPlayer(nullptr); }
    // Creates button 77 at dialog (10, 10) with a 1 × 1 rectangle, and setImagePage then sizes it
    // to one image, 40 × 20. Keeping only the first n colours makes a strip of n images, 20 × n
    // pixels tall.
    void makeButton(int n = 4, bool toggle = false) {
        ASSERT_TRUE(button.create(dialog, Rect::ofSize(10, 10, 1, 1), true, 77));
        CPage s;
        std::vector<uint16_t> colours = {kRed, kGreen, kBlue, kWhite};
        colours.resize(size_t(n));
        makeStrip(s, 40, 20, colours);
        ASSERT_TRUE(button.setImagePage(s, n, "Sound\\click.wav", toggle));
    }
    void moveTo(int x, int y, bool held) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // A held state sets the left-button mask, so the button sees the left button still down
        // while the mouse moves.
        e.motion.x = x, e.motion.y = y, e.motion.state = held ? SDL_BUTTON_LMASK : 0;
        push(e);
    }
    // Sounds come first, then one click per dialog command, whatever order they really happened
    // in.
    std::vector<std::string> heard() {
        std::vector<std::string> out = log;
        for (auto [id, code] : dialog.commands) out.push_back("click " + std::to_string(id));
        return out;
    }
    // The colour in the middle of the button on the page (button at 110,110 .. 150,130).
    uint16_t face() { return page().pixel(130, 120); }
};

// The 40 × 80 strip over four images gives 40 × 20. A page 3 pixels tall cannot hold four rows of
// images, so it is refused.
TEST_F(SkinButtonTest, TakesTheStripWidthAndOneImageHeight) {
    makeButton();
    EXPECT_EQ(button.rect().width(), 40);
    EXPECT_EQ(button.rect().height(), 20);
    CPage tooShort;
    ASSERT_TRUE(tooShort.create(10, 3));
    EXPECT_FALSE(button.setImagePage(tooShort, 4));
}

// The pressed face is the third image, blue, and nothing reaches the dialog until release. The
// release plays one sound and then sends command 77.
TEST_F(SkinButtonTest, PressAndReleaseInsidePlaysTheSoundThenClicks) {
    makeButton();
    mouse(SDL_MOUSEBUTTONDOWN, 120, 115);
    EXPECT_EQ(button.state(), CMyButton::kPressed);
    EXPECT_EQ(face(), kBlue);
    EXPECT_TRUE(dialog.commands.empty());
    mouse(SDL_MOUSEBUTTONUP, 120, 115);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(heard(), (std::vector<std::string>{"sound Sound\\click.wav", "click 77"}));
}

// While held outside, the button shows hover rather than normal. Releasing there sends nothing,
// returns the button to normal and leaves no window holding the mouse capture.
TEST_F(SkinButtonTest, PressMoveOutAndReleaseSendsNoClick) {
    makeButton();
    mouse(SDL_MOUSEBUTTONDOWN, 120, 115);
    moveTo(300, 300, true);
    EXPECT_EQ(button.state(), CMyButton::kHover);
    mouse(SDL_MOUSEBUTTONUP, 300, 300);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_EQ(button.state(), CMyButton::kNormal);
    EXPECT_EQ(host.windows().capture(), nullptr);
}

// Coming back in while still held turns the press back on, so the release counts as a click.
TEST_F(SkinButtonTest, PressMoveOutAndBackInStillClicks) {
    makeButton();
    mouse(SDL_MOUSEBUTTONDOWN, 120, 115);
    moveTo(300, 300, true);
    moveTo(121, 116, true);
    EXPECT_EQ(button.state(), CMyButton::kPressed);
    mouse(SDL_MOUSEBUTTONUP, 121, 116);
    EXPECT_EQ(dialog.commands.size(), 1u);
}

// The parent sits at desktop (500, 100), so the button covers page 510..550 by 110..130 and both
// moves land on it. After the loop is drained, the two moves have given one hover message, and the
// face has turned green, the second image.
TEST_F(SkinButtonTest, HoverShowsTheSecondImageAndTellsTheParentOnce) {
    struct Listener : public test::HostDialog {
        int hovers = 0;
        intptr_t onMessage(const WindowMessage& m) override {
            if (m.id == CMyButton::kMsgHover) ++hovers;
            return 0;
        }
    };
    Listener parent;
    ASSERT_TRUE(parent.create(host.windows().desktop(), Rect::ofSize(500, 100, 200, 200)));
    ASSERT_TRUE(button.create(parent, Rect::ofSize(10, 10, 1, 1), true, 5));
    ASSERT_TRUE(button.setImagePage(strip, 4));
    moveTo(520, 115, false);
    moveTo(521, 116, false);
    host.loop().drain();
    EXPECT_EQ(parent.hovers, 1);
    EXPECT_EQ(page().pixel(530, 120), kGreen);
    // Leaving returns the button to normal, showing the red first image, and no window keeps the
    // capture.
    moveTo(700, 400, false);
    EXPECT_EQ(button.state(), CMyButton::kNormal);
    EXPECT_EQ(page().pixel(530, 120), kRed);
    EXPECT_EQ(host.windows().capture(), nullptr);
}

// Each row gives an image count, a state and the expected image. With four images, normal is 0,
// hover 1, pressed 2 and disabled 3. Short strips fall back: two images pressed give 1, three
// images disabled give 0, and one image gives 0 in every state.
TEST_F(SkinButtonTest, ImageByStateFallsBackOnShortStrips) {
    struct Case {
        int n;
        int state;  // 0: disabled
        int expected;
    } cases[] = {
        {4, CMyButton::kNormal, 0},
        {4, CMyButton::kHover, 1},
        {4, CMyButton::kPressed, 2},
        {4, 0, 3},
        {3, 0, 0},
        {2, CMyButton::kPressed, 1},
        {1, CMyButton::kHover, 0},
        {1, CMyButton::kPressed, 0},
    };
    for (const Case& c : cases) {
        // The same button is destroyed and made again for each row.
        button.destroy();
        makeButton(c.n);
        button.enableButton(true);  // the window keeps its enabled flag across create()
        // State 0 stands for disabled, which is reached through enableButton rather than by the
        // mouse.
        if (c.state == 0) {
            button.enableButton(false);
        } else if (c.state == CMyButton::kNormal) {
            moveTo(300, 300, false);
        } else if (c.state == CMyButton::kHover) {
            moveTo(120, 115, false);
        } else {
            mouse(SDL_MOUSEBUTTONDOWN, 120, 115);
        }
        EXPECT_EQ(button.imageIndex(), c.expected) << "n " << c.n << " state " << c.state;
        const uint16_t colours[] = {kRed, kGreen, kBlue, kWhite};
        EXPECT_EQ(face(), colours[c.expected]) << "n " << c.n << " state " << c.state;
        // Release and move away so that no press or hover carries into the next row.
        mouse(SDL_MOUSEBUTTONUP, 300, 300);
        moveTo(300, 300, false);
    }
}

// A click on a disabled button neither plays the sound nor sends a command.
TEST_F(SkinButtonTest, DisabledButtonTakesNoPressAndPlaysNothing) {
    makeButton();
    button.enableButton(false);
    click(120, 115);
    EXPECT_TRUE(heard().empty());
}

// Each full click flips checked and sends one command. A press inside followed by a release
// outside changes neither.
TEST_F(SkinButtonTest, ToggleFlipsOnReleaseInsideOnly) {
    makeButton(4, true);
    click(120, 115);
    EXPECT_TRUE(button.checked());
    EXPECT_EQ(dialog.commands.size(), 1u);
    mouse(SDL_MOUSEBUTTONDOWN, 120, 115);
    mouse(SDL_MOUSEBUTTONUP, 300, 300);
    EXPECT_TRUE(button.checked());
    EXPECT_EQ(dialog.commands.size(), 1u);
    click(120, 115);
    EXPECT_FALSE(button.checked());
    EXPECT_EQ(dialog.commands.size(), 2u);
}

// The box covers page 110..210 by 110..123, and its pictures are two 13 × 13 squares side by side:
// red when unchecked, green when checked. The check flips on the press itself, not on the release.
// A click at x 160 falls on the label past the picture and changes nothing, so the log holds two
// sounds and two commands 1014.
TEST_F(SkinButtonTest, BitmapCheckBoxTogglesOnThePictureOnly) {
    CBmpCheckButton box;
    ASSERT_TRUE(box.create(dialog, Rect::ofSize(10, 10, 100, 13), true, 1014));
    CPage pictures;
    makeStrip(pictures, 13, 13, {kRed, kGreen}, true);
    ASSERT_TRUE(box.setImagePage(pictures));
    EXPECT_EQ(page().pixel(116, 116), kRed);
    mouse(SDL_MOUSEBUTTONDOWN, 116, 116);
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(page().pixel(116, 116), kGreen);
    mouse(SDL_MOUSEBUTTONUP, 116, 116);
    mouse(SDL_MOUSEBUTTONDOWN, 116, 116, 2);  // the second press of a double click counts too
    EXPECT_FALSE(box.checked());
    click(160, 116);  // on the label
    EXPECT_FALSE(box.checked());
    EXPECT_EQ(heard(), (std::vector<std::string>{"sound Sound\\click.wav", "sound Sound\\click.wav",
                                                 "click 1014", "click 1014"}));
}

// Clicking full's picture at page (115, 145) checks it and clears window, then repaints full green
// and window red.
TEST_F(SkinButtonTest, BitmapRadioButtonsTakeTheGroup) {
    CBmpRadioBtn window, full;
    ASSERT_TRUE(window.create(dialog, Rect::ofSize(10, 10, 100, 13), true, 1025));
    ASSERT_TRUE(full.create(dialog, Rect::ofSize(10, 40, 100, 13), true, 1026));
    CPage pictures;
    makeStrip(pictures, 13, 13, {kRed, kGreen}, true);
    ASSERT_TRUE(window.setImagePage(pictures));
    ASSERT_TRUE(full.setImagePage(pictures));
    window.setChecked(true);
    click(115, 145);
    EXPECT_TRUE(full.checked());
    EXPECT_FALSE(window.checked());
    EXPECT_EQ(page().pixel(115, 145), kGreen);
    EXPECT_EQ(page().pixel(115, 115), kRed);
}

// The sprite buttons need no window of their own; without a sprite they are
// one pixel, which is enough to drive their logic.
class GraphButtonTest : public test::ControlsHost {};

// With no sprite, the button is the single pixel (50, 60), so a release at (51, 60) is outside it:
// no command is sent and the press is dropped. A release with no press before it sends nothing
// either. Only a press and a release both on the pixel send 900.
TEST_F(GraphButtonTest, ClickNeedsPressAndReleaseInside) {
    CGraphButton b;
    b.create(&dialog, &host.page(), nullptr, 2, 4, 50, 60, 900);
    b.onButtonDown(50, 60);
    b.onButtonUp(51, 60);
    EXPECT_TRUE(dialog.commands.empty());
    EXPECT_FALSE(b.pressed());
    b.onButtonUp(50, 60);  // no press first
    EXPECT_TRUE(dialog.commands.empty());
    b.onButtonDown(50, 60);
    b.onButtonUp(50, 60);
    ASSERT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0].first, 900);
    // Hover and press come first, so that the move off can be seen to clear both.
    b.onMouseMove(50, 60);
    b.onButtonDown(50, 60);
    b.onMouseMove(49, 60);  // leaving clears hover and pressed
    EXPECT_FALSE(b.hover());
    EXPECT_FALSE(b.pressed());
}

// The expected frames fit a first frame of 1 × the image count. Three images give normal 3, hover
// 4 and pressed 5; four images, disabled, give 4 + 3 = 7.
TEST_F(GraphButtonTest, FramesByState) {
    CGraphButton three, four;
    three.create(&dialog, nullptr, nullptr, 1, 3, 0, 0, 1);
    four.create(&dialog, nullptr, nullptr, 1, 4, 0, 0, 2);
    EXPECT_EQ(three.frame(), 3);
    three.onMouseMove(0, 0);
    EXPECT_EQ(three.frame(), 4);
    three.onButtonDown(0, 0);
    EXPECT_EQ(three.frame(), 5);
    three.enable(false);
    EXPECT_EQ(three.frame(), 5);  // three images: the pressed frame is the disabled look
    four.enable(false);
    EXPECT_EQ(four.frame(), 7);
}

// Each click flips the state between 0 and 1 and sends a command, two commands in all.
TEST_F(GraphButtonTest, CheckButtonFlipsOnClick) {
    CGraphCheckButton b;
    b.create(&dialog, nullptr, nullptr, 0, 4, 5, 5, 30);
    b.onButtonDown(5, 5);
    b.onButtonUp(5, 5);
    EXPECT_EQ(b.getState(), 1);
    EXPECT_EQ(b.frame(), 1);
    b.onButtonDown(5, 5);
    b.onButtonUp(5, 5);
    EXPECT_EQ(b.getState(), 0);
    EXPECT_EQ(dialog.commands.size(), 2u);
}

// b and c join a's chain, so a counts three. Clicking c leaves exactly one member checked, c.
// setState(1) checks b and clears c; 3 matches no member here, so a, the first, is checked.
TEST_F(GraphButtonTest, RadioGroupChecksOneAndSetStateFallsBackToTheFirst) {
    CGraphRadioButton a, b, c;
    a.create(&dialog, nullptr, nullptr, 0, 4, 0, 0, 1);
    b.create(&dialog, nullptr, nullptr, 1, 4, 10, 0, 2);
    c.create(&dialog, nullptr, nullptr, 2, 4, 20, 0, 3);
    b.joinGroup(a);
    c.joinGroup(a);
    EXPECT_EQ(a.groupCount(), 3);
    c.onButtonDown(20, 0);
    c.onButtonUp(20, 0);
    EXPECT_EQ(a.getState() + b.getState() + c.getState(), 1);
    EXPECT_EQ(c.getState(), 1);
    a.setState(1);
    EXPECT_EQ(b.getState(), 1);
    EXPECT_EQ(c.getState(), 0);
    a.setState(3);
    EXPECT_EQ(a.getState(), 1);
    EXPECT_EQ(b.getState(), 0);
    {
        // d joins only for this scope, and its destruction takes it back out of a's chain.
        CGraphRadioButton d;
        d.create(&dialog, nullptr, nullptr, 0, 4, 30, 0, 4);
        d.joinGroup(a);
        EXPECT_EQ(a.groupCount(), 4);
    }
    EXPECT_EQ(a.groupCount(), 3);  // a destroyed member leaves the chain
}

}  // namespace
}  // namespace zembla
