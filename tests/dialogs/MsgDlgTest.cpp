// The status window: its picture by style, the loading bar clipped to the
// progress, timer 334 that frees Cancel, and what Cancel does by kind.
#include "DialogHost.h"
#include "dialogs/CMsgDlg.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

constexpr uint16_t kBarColour = 0x7C00;   // (255, 0, 0)
// The same (80, 80, 80) fill that SetUp gives both background pictures.
constexpr uint16_t kBackColour = 0x294A;  // (80, 80, 80)

// One status window is reused by every show() in a test. `done` logs the order in which the four
// actions ran.
class MsgDlgTest : public test::DialogHost {
  protected:
    CMsgDlg status{*font};
    std::vector<std::string> done;

    void SetUp() override {
        DialogHost::SetUp();
        // The 10-pixel magenta corner is what the corner check in the loading-bar test relies on.
        picture("MsgDlg_Loading.bmp", 300, 215, {80, 80, 80}, 10);
        // 272 is the bar's full width at 100% progress. Its 12 rows put row kBarY + 6 in the
        // middle of the bar.
        ASSERT_TRUE(test::writeFile("image/MsgDlg_LoadingBar.bmp", test::solidBmp(272, 12, {255, 0, 0})));
        buttonStrip("MsgDlg_Loading_Close.bmp", 106, 22);
        picture("msgdlg_back.bmp", 300, 120, {80, 80, 80});
        // The four callbacks are passed in setActions' order, and each just logs its name so the
        // tests can compare sequences.
        status.setActions({[this] { done.push_back("request"); }, [this] { done.push_back("room"); },
                           [this] { done.push_back("quit flag"); }, [this] { done.push_back("quit"); }});
    }
    void show(int kind, int style) {
        // Draining the loop processes the messages the show posted, such as paints, before the
        // test reads any pixels.
        ASSERT_TRUE(status.ShowStatus(dialog, kind, "잠시만 기다려 주십시오.", style));
        host.loop().drain();
    }
    void fireTimer() {
        // The timer message is sent straight to the window with the dialog's timer id, so the test
        // needs no real waiting.
        status.sendMessage(kMsgTimer, CMsgDlg::kTimerId);
        host.loop().drain();
    }
    // Bar pixels on the row through the middle of the bar.
    int barPixels() {
        const Rect w = status.screenRect();
        const CPage& p = page();
        int n = 0;
        // Only exact kBarColour pixels count, so the background and any edge blending are not
        // counted.
        for (int x = w.left; x < w.right; ++x) n += p.pixel(x, w.top + CMsgDlg::kBarY + 6) == kBarColour;
        return n;
    }
    void clickCentre(Window& w) {
        const Rect r = w.screenRect();
        // Integer midpoint of the control's screen rect.
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(MsgDlgTest, LoadingBarIsClippedToTheProgress) {
    show(CMsgDlg::kNoCancel, CMsgDlg::kLoading);
    EXPECT_EQ(status.rect().width(), 300);
    EXPECT_EQ(status.rect().height(), 215);
    // Centred on its parent (the host dialog at 100,100, 400 x 300).
    EXPECT_EQ(status.rect().left, 100 + (400 - 300) / 2);
    struct Case {
        int progress, pixels;
    } cases[] = {{0, 0}, {50, 136}, {37, 100}, {100, 272}, {150, 272}, {-5, 0}};
    for (const Case& c : cases) {
        status.setProgress(c.progress);
        // The window is centred on its parent, so its left edge is 100 + (400 - 300) / 2 = 150.
        EXPECT_EQ(barPixels(), c.pixels) << c.progress;
    }
    status.setProgress(50);
    const Rect w = status.screenRect();
    EXPECT_EQ(page().pixel(w.left + CMsgDlg::kBarX, w.top + CMsgDlg::kBarY), kBarColour);
    EXPECT_EQ(page().pixel(w.left + CMsgDlg::kBarX - 1, w.top + CMsgDlg::kBarY), kBackColour);
    EXPECT_EQ(page().pixel(w.left + 2, w.top + 2), dialog.colour);  // the magenta corner is cut away
    EXPECT_FALSE(status.text().isVisible());
    EXPECT_FALSE(status.cancel().isVisible());
}

TEST_F(MsgDlgTest, PlainStyleShowsItsTextInsideTheWindow) {
    show(CMsgDlg::kClosing, CMsgDlg::kPlain);
    EXPECT_EQ(status.rect().height(), 120);
    const Rect text = status.text().screenRect();
    EXPECT_TRUE(status.screenRect().left <= text.left && text.right <= status.screenRect().right);
    EXPECT_GT(countNot(text, kBackColour), 20);
}

TEST_F(MsgDlgTest, MissingPictureShowsTheTextInAPlainFrame) {
    std::filesystem::remove("image/MsgDlg_Loading.bmp");
    show(CMsgDlg::kNoCancel, CMsgDlg::kLoading);
    EXPECT_EQ(status.rect().width(), CMsgDlg::kPlainWidth);
    EXPECT_EQ(status.shape(), nullptr);
    EXPECT_TRUE(status.text().isVisible());
    EXPECT_GT(countNot(status.text().screenRect(), 0x6318), 20);
}

TEST_F(MsgDlgTest, JoinWaitCancelIsFreedByTheTimerAndEndsTheWait) {
    // While the timer has not fired, a click on the disabled Cancel must run no action.
    show(CMsgDlg::kJoinWait, CMsgDlg::kPlain);
    EXPECT_FALSE(status.cancel().isEnabled());
    clickCentre(status.cancel());
    EXPECT_TRUE(done.empty());
    fireTimer();
    EXPECT_TRUE(status.cancel().isEnabled());
    clickCentre(status.cancel());
    // Once enabled, Cancel runs the request action and then the room action. It plays one click
    // and takes the window down.
    EXPECT_EQ(done, (std::vector<std::string>{"request", "room"}));
    EXPECT_EQ(sounds, std::vector<std::string>{"Sound\\click.wav"});
    EXPECT_FALSE(status.exists());
}

TEST_F(MsgDlgTest, MainStatusImageCloseAppearsAfterTheTimerAndQuits) {
    show(CMsgDlg::kMainStatus, CMsgDlg::kLoading);
    EXPECT_FALSE(status.imageClose().isVisible());
    EXPECT_FALSE(status.imageClose().isEnabled());
    fireTimer();
    EXPECT_TRUE(status.imageClose().isVisible());
    EXPECT_TRUE(status.imageClose().isEnabled());
    // Positions relative to the 300 x 215 status window.
    EXPECT_EQ(status.imageClose().rect().left, 97);
    EXPECT_EQ(status.imageClose().rect().top, 186);
    clickCentre(status.imageClose());
    EXPECT_EQ(done, (std::vector<std::string>{"request", "quit"}));
    EXPECT_TRUE(status.exists());  // the main window's quit takes it down
}

TEST_F(MsgDlgTest, ClosingTimesOutIntoQuit) {
    show(CMsgDlg::kClosing, CMsgDlg::kPlain);
    fireTimer();
    // The closing kind needs no click: the timer alone runs the quit flag and then quit.
    EXPECT_EQ(done, (std::vector<std::string>{"quit flag", "quit"}));
}

TEST_F(MsgDlgTest, TimersByKind) {
    struct Case {
        int kind;
        bool timer;
    } cases[] = {{CMsgDlg::kMainStatus, true},
                 {CMsgDlg::kJoinWait, true},
                 {CMsgDlg::kClosing, true},
                 {CMsgDlg::kNoCancel, false}};
    for (const Case& c : cases) {
        show(c.kind, CMsgDlg::kPlain);
        // killTimer reports whether timer kTimerId was running, which proves the show started it.
        // It also stops that timer before the next case shows again.
        EXPECT_EQ(status.killTimer(CMsgDlg::kTimerId), c.timer) << c.kind;
        EXPECT_EQ(status.cancel().isVisible(), c.kind != CMsgDlg::kNoCancel) << c.kind;
    }
}

TEST_F(MsgDlgTest, ShowingAgainReplacesTheWindowAndCloseStopsIt) {
    show(CMsgDlg::kJoinWait, CMsgDlg::kPlain);
    show(CMsgDlg::kNoCancel, CMsgDlg::kLoading);
    EXPECT_EQ(status.rect().height(), 215);
    int statusWindows = 0;
    for (Window* w : host.windows().desktop().children()) statusWindows += w == &status;
    // The window is counted among the desktop's children by pointer. Exactly one entry means the
    // second show did not add a duplicate.
    EXPECT_EQ(statusWindows, 1);
    status.closeStatus();
    EXPECT_FALSE(status.exists());
    // By the end, only the request action has run, and only once.
    EXPECT_EQ(done, std::vector<std::string>{"request"});
}

}  // namespace
}  // namespace zembla
