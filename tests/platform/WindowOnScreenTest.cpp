// The program's window on a real X display of 1600 x 1000 with no window
// manager (xvfb-run), centred as the program places it, so it sits away from
// the screen's corner: what the screen shows inside the window and where the
// pointer lands are read back from the X server, not from SDL, before and after
// the window moves — asked for full screen that nobody grants, moved from
// outside as a window manager moves it, dragged by its background — and with a
// dialog dragged inside it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "ProbeWindow.h"
#include "XScreen.h"
#include "platform/NativeWindow.h"
#include "platform/UiHost.h"

namespace zembla {
namespace {

using test::ProbeWindow;
using test::XScreen;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// SDL's X11 video loads libraries of its own and unloads them when it stops,
// so what they keep for the process would show as leaks of an unknown module:
// the video stays up for the whole run and each test's host only adds a start.
class VideoForTheRun : public ::testing::Environment {
  public:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
};
const auto* const kVideo = ::testing::AddGlobalTestEnvironment(new VideoForTheRun);

// Starts a drag from its background, as the main window's screens and the skinned dialogs do.
class DragWindow : public ProbeWindow {
  public:
    using ProbeWindow::ProbeWindow;
    void onMouseDown(const MouseEvent& e) override {
        ProbeWindow::onMouseDown(e);
        beginDrag(e);
    }
};

class WindowOnScreenTest : public ::testing::Test {
  protected:
    XScreen screen;
    UiHost host;
    ProbeWindow topLeft{0x7C00, "red"};       // page (0, 0) to (40, 40)
    ProbeWindow bottomRight{0x001F, "blue"};  // page (984, 728) to (1024, 768)

    void SetUp() override {
        ASSERT_TRUE(screen.open()) << "no X display";
        ASSERT_GT(screen.width(), Presenter::kWidth) << "the test needs a screen larger than the window";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        ASSERT_TRUE(topLeft.create(host.windows().desktop(), Rect::ofSize(0, 0, 40, 40)));
        ASSERT_TRUE(bottomRight.create(host.windows().desktop(), Rect::ofSize(984, 728, 40, 40)));
        host.presenter().centre();
        host.presenter().show(true);
        const Rect centred =
            Rect::ofSize((screen.width() - Presenter::kWidth) / 2, (screen.height() - Presenter::kHeight) / 2,
                         Presenter::kWidth, Presenter::kHeight);
        ASSERT_TRUE(pumpUntil([&] { return windowOnScreen() == centred; }))
            << "the window was not mapped centred";
    }

    template <class Done>
    bool pumpUntil(Done done, uint64_t timeoutMs = 3000) {
        const uint64_t deadline = SDL_GetTicks64() + timeoutMs;
        while (!done()) {
            if (SDL_GetTicks64() > deadline) return false;
            host.loop().pumpOnce(5);
        }
        return true;
    }

    Rect windowOnScreen() { return NativeWindow::screenRect(host.presenter().sdlWindow()).value_or(Rect{}); }

    // Repaints the whole page and checks, on the screen, that it fills the window exactly.
    void expectPageInsideWindow() {
        host.windows().invalidate(host.windows().desktop().rect());
        host.paintNow();
        const Rect w = windowOnScreen();
        ASSERT_TRUE(pumpUntil([&] { return screen.pixel(w.left + 10, w.top + 10) == kRed; }))
            << "page (10, 10) is not at the window's (10, 10): screen shows " << std::hex
            << screen.pixel(w.left + 10, w.top + 10);
        EXPECT_EQ(screen.pixel(w.left, w.top), kRed);
        EXPECT_EQ(screen.pixel(w.right - 1, w.bottom - 1), kBlue);
        EXPECT_EQ(screen.pixel(w.left + 1000, w.top + 740), kBlue);
        EXPECT_EQ(screen.pixel(w.left + 500, w.top + 400), 0u);
    }

    // Puts the pointer on the window's (x, y) and returns the page point the program saw.
    Point pointerAt(int x, int y) {
        const Rect w = windowOnScreen();
        const Point before = host.windows().mousePosition();
        screen.pointerTo(w.left + x, w.top + y);
        EXPECT_TRUE(pumpUntil([&] { return !(host.windows().mousePosition() == before); }))
            << "the pointer's move never arrived";
        return host.windows().mousePosition();
    }
};

TEST_F(WindowOnScreenTest, AWindowAwayFromTheCornerShowsThePageInItsOwnCoordinates) {
    expectPageInsideWindow();
    EXPECT_EQ(pointerAt(50, 20), (Point{50, 20}));
    EXPECT_EQ(pointerAt(1000, 700), (Point{1000, 700}));
}

TEST_F(WindowOnScreenTest, AFullScreenNobodyGrantsLeavesTheWindowAsItWas) {
    const Rect before = windowOnScreen();
    // No window manager runs: the window cannot cover the display, and must not be taken as full screen.
    EXPECT_FALSE(host.presenter().setFullscreen(true));
    EXPECT_FALSE(host.presenter().isFullscreen());
    host.loop().drain();
    EXPECT_EQ(windowOnScreen(), before);
    expectPageInsideWindow();
    EXPECT_EQ(pointerAt(50, 20), (Point{50, 20}));
    EXPECT_EQ(pointerAt(700, 500), (Point{700, 500}));
}

TEST_F(WindowOnScreenTest, AWindowMovedFromOutsideKeepsItsPictureAndPointer) {
    screen.moveWindow(host.presenter().sdlWindow(), 100, 60);
    ASSERT_TRUE(pumpUntil([&] { return windowOnScreen().left == 100 && windowOnScreen().top == 60; }));
    expectPageInsideWindow();
    EXPECT_EQ(pointerAt(70, 30), (Point{70, 30}));
}

TEST_F(WindowOnScreenTest, DraggingTheMainWindowMovesItOnTheScreenNotThePage) {
    DragWindow frame{0x03E0, "frame"};  // green, under the two corner boxes
    ASSERT_TRUE(frame.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
    frame.sendToBottom();
    frame.setHostFrame(true);
    host.windows().invalidate(host.windows().desktop().rect());
    host.paintNow();
    const Rect start = windowOnScreen();

    screen.pointerTo(start.left + 200, start.top + 10);
    screen.leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return host.windows().dragging(); })) << "the press never began a drag";
    screen.pointerTo(start.left + 260, start.top + 45);
    ASSERT_TRUE(pumpUntil([&] { return windowOnScreen().left == start.left + 60; }))
        << "the window stayed at " << windowOnScreen().left << "," << windowOnScreen().top;
    screen.leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !host.windows().dragging(); }));

    EXPECT_EQ(windowOnScreen(), start.offset(60, 35));
    EXPECT_EQ(frame.rect(), Rect::ofSize(0, 0, 1024, 768));  // the page did not move inside the window
    const Rect w = windowOnScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen.pixel(w.left + 500, w.top + 400) == kGreen; }));
    EXPECT_EQ(screen.pixel(w.left + 10, w.top + 10), kRed);
    EXPECT_EQ(pointerAt(300, 200), (Point{300, 200}));
}

TEST_F(WindowOnScreenTest, ADialogDraggedInsideTheWindowIsDrawnAndHitWhereItWent) {
    DragWindow dialog{0x03E0, "dialog"};
    ASSERT_TRUE(dialog.create(host.windows().desktop(), Rect::ofSize(100, 100, 200, 100)));
    host.paintNow();
    const Rect w = windowOnScreen();

    screen.pointerTo(w.left + 110, w.top + 110);
    screen.leftButton(true);
    ASSERT_TRUE(pumpUntil([&] { return host.windows().dragging(); }));
    screen.pointerTo(w.left + 160, w.top + 140);
    ASSERT_TRUE(pumpUntil([&] { return dialog.rect().left == 150; }));
    screen.leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return !host.windows().dragging(); }));

    EXPECT_EQ(dialog.rect(), Rect::ofSize(150, 130, 200, 100));
    EXPECT_EQ(windowOnScreen(), w);  // the program's window stays put
    host.paintNow();
    ASSERT_TRUE(pumpUntil([&] { return screen.pixel(w.left + 155, w.top + 135) == kGreen; }));
    EXPECT_EQ(screen.pixel(w.left + 105, w.top + 105), 0u);  // where it was: the bare desktop
    dialog.events.clear();
    screen.leftButton(true);  // the pointer rests on the dialog's (10, 10)
    screen.leftButton(false);
    ASSERT_TRUE(pumpUntil([&] { return dialog.events.size() >= 1; }));
    EXPECT_EQ(dialog.events.front(), "dialog:down 10,10");
}

}  // namespace
}  // namespace zembla
