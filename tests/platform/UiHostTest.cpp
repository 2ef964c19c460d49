// The host with a real (dummy-driver) SDL window at zoom 2: SDL events in,
// composed and converted pixels out, text input switched on demand.
#include <gtest/gtest.h>

#include <SDL.h>

#include "ProbeWindow.h"
#include "platform/UiHost.h"

namespace zembla {
namespace {

using test::ProbeWindow;

// Starts a host at zoom 2 with a dialog covering page (100, 50) to (300, 150), painted 0x7C00,
// which shows on screen as 0xFF0000.
class UiHostTest : public ::testing::Test {
  protected:
    UiHost host;
    ProbeWindow dialog{0x7C00, "dialog"};
    void SetUp() override {
        ASSERT_TRUE(host.start({"test", 2, true})) << host.lastError();
        ASSERT_TRUE(dialog.create(host.windows().desktop(), Rect::ofSize(100, 50, 200, 100)));
        // Handles the creation and first paint before any test looks at events or pixels.
        host.loop().drain();
    }
    // SDL_PushEvent returns 1 when the event was queued. Draining right after dispatches it, so
    // results can be checked on the next line.
    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    // Takes window coordinates, which are page coordinates times the zoom. It sends only a press,
    // and clicks = 2 arrives as "dbl".
    void click(int wx, int wy, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.clicks = clicks;
        e.button.x = wx, e.button.y = wy;
        push(e);
    }
    // Reads the pixel from the window's renderer, after zoom and colour conversion, not from the
    // page.
    uint32_t windowPixel(int wx, int wy) {
        uint32_t p = 0;
        SDL_Rect r{wx, wy, 1, 1};
        SDL_Renderer* renderer = SDL_GetRenderer(host.presenter().sdlWindow());
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_XRGB8888, &p, 4), 0) << SDL_GetError();
        // Drops the unused top byte, leaving 0xRRGGBB.
        return p & 0xFFFFFF;
    }
};

TEST_F(UiHostTest, MouseCoordinatesComeBackThroughTheZoom) {
    EXPECT_EQ(host.presenter().zoom(), 2);
    // 221 / 2 = 110 and 121 / 2 = 60, so any window pixel inside a zoomed page pixel maps to that
    // page pixel. Subtracting the dialog's origin (100, 50) gives (10, 10).
    click(2 * 110 + 1, 2 * 60 + 1);  // page (110, 60): dialog's (10, 10)
    click(2 * 110, 2 * 60, 2);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"dialog:down 10,10", "dialog:dbl 10,10"}));
    // 198 / 2 = 99 falls one pixel left of the dialog's left edge at 100, so no event is added.
    click(2 * 99, 2 * 60);  // just left of the dialog
    EXPECT_EQ(dialog.events.size(), 2u);
}

TEST_F(UiHostTest, TheComposedPageIsShownConvertedAndZoomed) {
    EXPECT_EQ(windowPixel(2 * 100, 2 * 50), 0xFF0000u);
    // Window (599, 299) is page (299, 149), the dialog's last pixel. Window (600, 300) is page
    // (300, 150), the bare black desktop.
    EXPECT_EQ(windowPixel(2 * 300 - 1, 2 * 150 - 1), 0xFF0000u);
    EXPECT_EQ(windowPixel(2 * 300, 2 * 150), 0u);
    dialog.colour = 0x0010;  // a half-bright blue
    dialog.invalidate();
    host.loop().drain();
    // Blue channel 16 expands as 16 << 3 | 16 >> 2 = 132 = 0x84.
    EXPECT_EQ(windowPixel(2 * 150, 2 * 60), 0x000084u);
}

// Pumping with nothing invalidated must not compose a frame. One invalidation must give exactly
// one frame on the next pump.
TEST_F(UiHostTest, AnIdleLoopComposesNothing) {
    const uint64_t frames = host.framesPainted();
    for (int i = 0; i < 20; ++i) host.loop().pumpOnce(1);
    EXPECT_EQ(host.framesPainted(), frames);
    dialog.invalidate();
    host.loop().pumpOnce(0);
    EXPECT_EQ(host.framesPainted(), frames + 1);
}

TEST_F(UiHostTest, UpdateNowPaintsWithoutTheLoop) {
    const uint64_t frames = host.framesPainted();
    dialog.colour = 0x001F;
    dialog.invalidate();
    dialog.updateNow();  // a progress window during a long task on the UI thread
    EXPECT_EQ(host.framesPainted(), frames + 1);
    // updateNow composes the page and presents it at once. Channel 31 expands to 255 in the
    // window.
    EXPECT_EQ(host.page().pixel(150, 60), 0x001F);
    EXPECT_EQ(windowPixel(2 * 150, 2 * 60), 0x0000FFu);
}

// setFocus records "focus" first. An IME composition arrives as "edit" and the committed text as
// "text", both at the focused window.
TEST_F(UiHostTest, TextInputIsOffUntilAskedForAndGoesToTheFocus) {
    EXPECT_FALSE(host.textInputActive());
    dialog.setFocus();
    host.windows().setTextInput(true, Rect::ofSize(120, 60, 2, 14));
    EXPECT_TRUE(host.textInputActive());
    EXPECT_EQ(host.textInputRect(), Rect::ofSize(120, 60, 2, 14));

    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "ㅎ", sizeof edit.edit.text);
    push(edit);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "한", sizeof text.text.text);
    push(text);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"dialog:focus", "dialog:edit ㅎ", "dialog:text 한"}));

    host.windows().setTextInput(false);
    EXPECT_FALSE(host.textInputActive());
}

TEST_F(UiHostTest, KeysGoToTheFocusedWindow) {
    dialog.setFocus();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    // SDLK_ESCAPE is 27, passed through unchanged.
    EXPECT_EQ(dialog.events.back(), "dialog:key 27");
}

TEST_F(UiHostTest, TheQuitRequestGoesToTheCloseHandler) {
    int closes = 0;
    host.setCloseHandler([&] { ++closes; });
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // A quit event only calls the close handler; the loop itself is not told to quit.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(host.loop().quitting());
}

TEST_F(UiHostTest, FullScreenReportsItsOutcome) {
    const bool ok = host.presenter().setFullscreen(true);
    // Full screen may be refused under the dummy driver. Either outcome passes, as long as
    // isFullscreen agrees with what setFullscreen returned.
    EXPECT_EQ(host.presenter().isFullscreen(), ok);
    if (ok) {
        // Wherever the picture now lies, clicks still land on the page.
        const Rect w = host.presenter().pageToWindow(Rect::ofSize(110, 60, 1, 1));
        click(w.left, w.top);
        ASSERT_FALSE(dialog.events.empty());
        EXPECT_EQ(dialog.events.back(), "dialog:down 10,10");
        EXPECT_TRUE(host.presenter().setFullscreen(false));
    }
}

}  // namespace
}  // namespace zembla
