// The lobby screen in the window tree: its windows sit where the control
// table puts them, and the grade badge hides itself 3 seconds after it was
// shown (on the event loop's timer clock).
#include "LobbyListsFixture.h"
#include "lobby/CLobyDlg.h"
#include "lobby/LobbyLayout.h"

namespace zembla::test {
namespace {

class LobbyScreenTest : public ::testing::Test {
  protected:
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    SessionState session;
    KeptSink sink;
    LobbyStandIn mainWindow;
    std::unique_ptr<CLobyDlg> lobby;
    // The badge is shown with the clock at 1000, so its first deadline is 1000 + 3000.
    uint64_t timerMs = 1000;

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        host.loop().setTimerClock([this] { return timerMs; });
        ASSERT_TRUE(mainWindow.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768)));
        lobby = std::make_unique<CLobyDlg>(*font, session, sink);
        ASSERT_TRUE(lobby->createScreen(mainWindow));
        lobby->show(true);
        host.loop().drain();
    }
    void TearDown() override {
        lobby.reset();
        host.loop().setTimerClock(nullptr);
    }
    // Returns the first child with that control id, or nullptr when none has it.
    Window* child(int id) {
        for (Window* w : lobby->children())
            if (w->controlId() == id) return w;
        return nullptr;
    }
    // Sets the clock to an absolute time, unlike the fixture's advance(), then drains so any timer
    // now due fires.
    void at(uint64_t ms) {
        timerMs = ms;
        host.loop().drain();
    }
};

TEST_F(LobbyScreenTest, EveryControlWindowSitsAtItsPlace) {
    int placed = 0;
    for (const lobby::ControlPlace& c : lobby::kControls) {
        // List and View entries get no child window, so only the remaining kinds are checked.
        if (c.kind == lobby::Kind::List || c.kind == lobby::Kind::View)
            continue;  // drawn over their rectangles
        SCOPED_TRACE(c.id);
        Window* w = child(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->rect().left, c.rect.left);
        EXPECT_EQ(w->rect().top, c.rect.top);
        // Only Pane and Edit windows must match the full rectangle; other kinds are checked by
        // their top-left corner alone.
        if (c.kind == lobby::Kind::Pane || c.kind == lobby::Kind::Edit) EXPECT_EQ(w->rect(), c.rect);
        EXPECT_TRUE(w->isShown());
        ++placed;
    }
    // 19 is the number of table entries of the kinds that were not skipped.
    EXPECT_EQ(placed, 19);
    EXPECT_EQ(&lobby->chatInput(), child(lobby::kChatInput));
    EXPECT_EQ(&lobby->chatControl(), child(lobby::kChatPane));
}

TEST_F(LobbyScreenTest, TheGradeBadgeHidesThreeSecondsAfterItWasShown) {
    lobby->showGradeBadge();
    CGameGradeDlg& badge = lobby->gradeBadge();
    ASSERT_TRUE(badge.exists());
    // The badge's parent is the main window, not the lobby screen.
    EXPECT_EQ(badge.parent(), &mainWindow);
    EXPECT_EQ(badge.rect().left, lobby::kGradeBadge.x);
    EXPECT_EQ(badge.rect().top, lobby::kGradeBadge.y);
    EXPECT_TRUE(badge.isShown());
    // Still shown 1 ms before the deadline and hidden exactly 3000 ms after showing.
    at(1000 + 2999);
    EXPECT_TRUE(badge.isShown());
    at(1000 + 3000);
    EXPECT_FALSE(badge.isShown());

    // Shown again (the next lobby entry), the 3 seconds start over.
    at(10000);
    lobby->showGradeBadge();
    at(12000);
    EXPECT_TRUE(badge.isShown());
    // Shown again at 12000, so the deadline moves from 13000 to 15000.
    lobby->showGradeBadge();
    at(14999);
    EXPECT_TRUE(badge.isShown()) << "the second showing restarted the timer";
    at(15000);
    EXPECT_FALSE(badge.isShown());
    at(30000);
    EXPECT_FALSE(badge.isShown()) << "the hidden badge stays hidden";

    // Enter (OK) and Escape (Cancel) only hide it.
    for (int key : {kKeyReturn, kKeyEscape}) {
        lobby->showGradeBadge();
        KeyEvent e;
        e.key = key;
        EXPECT_TRUE(badge.onKeyDown(e));
        EXPECT_FALSE(badge.isShown());
        // A key only hides the badge; it is not destroyed, so a later showing reuses it.
        EXPECT_TRUE(badge.exists());
    }
}

}  // namespace
}  // namespace zembla::test
