// The window tree: hit testing by z-order, visibility and outline; capture,
// focus, keys, modal input and dragging by the background.
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "platform/EventLoop.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

using test::ProbeWindow;

class WindowTreeTest : public ::testing::Test {
  protected:
    EventLoop loop;
    WindowManager wm{loop};
    ProbeWindow back{0, "back"}, front{0, "front"}, child{0, "child"};

    void SetUp() override {
        ASSERT_TRUE(back.create(wm.desktop(), Rect::ofSize(100, 100, 200, 200)));
        ASSERT_TRUE(front.create(wm.desktop(), Rect::ofSize(150, 150, 100, 100)));
        ASSERT_TRUE(child.create(back, Rect::ofSize(10, 10, 30, 30), true, 77));
    }
};

TEST_F(WindowTreeTest, HitTestingFollowsZOrderVisibilityAndNesting) {
    EXPECT_EQ(wm.hitTest({160, 160}), &front);  // front is above back
    EXPECT_EQ(wm.hitTest({115, 115}), &child);  // the deepest window
    EXPECT_EQ(wm.hitTest({105, 105}), &back);
    EXPECT_EQ(wm.hitTest({50, 50}), nullptr);  // the bare desktop
    back.bringToTop();
    EXPECT_EQ(wm.hitTest({160, 160}), &back);
    back.sendToBottom();
    EXPECT_EQ(wm.hitTest({160, 160}), &front);
    front.show(false);
    EXPECT_EQ(wm.hitTest({160, 160}), &back);
    back.show(false);
    EXPECT_EQ(wm.hitTest({115, 115}), nullptr);  // hidden with its parent
}

TEST_F(WindowTreeTest, OutlinesDecideHitsAndPassTheRestBelow) {
    // A 4 x 4 front window with its corners cut away, over the back window.
    front.move(Rect::ofSize(150, 150, 4, 4));
    front.setShape(ShapeMask::fromText({".##.", "####", "####", ".##."}));
    EXPECT_EQ(wm.hitTest({150, 150}), &back);
    EXPECT_EQ(wm.hitTest({151, 150}), &front);
    EXPECT_EQ(wm.hitTest({150, 151}), &front);
    EXPECT_EQ(wm.hitTest({153, 153}), &back);
    front.clearShape();
    EXPECT_EQ(wm.hitTest({150, 150}), &front);
}

TEST_F(WindowTreeTest, MouseGoesToTheWindowUnderItInItsOwnCoordinates) {
    wm.mouseButton({115, 120}, kButtonLeft, true);
    wm.mouseButton({115, 120}, kButtonLeft, false);
    wm.mouseButton({115, 120}, kButtonLeft, true, 2);
    EXPECT_EQ(child.events, (std::vector<std::string>{"child:down 5,10", "child:up 5,10", "child:dbl 5,10"}));
    EXPECT_TRUE(back.events.empty());
}

TEST_F(WindowTreeTest, LeavingAWindowIsReportedOnceAndTheWheelFollowsTheMouse) {
    wm.mouseMove({160, 160}, 0);
    wm.mouseMove({161, 160}, 0);
    wm.mouseMove({105, 105}, 0);  // onto back
    wm.mouseWheel(0, -1);
    EXPECT_EQ(front.events,
              (std::vector<std::string>{"front:move 10,10", "front:move 11,10", "front:leave"}));
    EXPECT_EQ(back.events, (std::vector<std::string>{"back:move 5,5", "back:wheel -1"}));
}

TEST_F(WindowTreeTest, CaptureRoutesTheMouseToTheCapturingWindow) {
    child.setCapture();
    wm.mouseMove({160, 160}, 0);                     // over front
    wm.mouseButton({400, 400}, kButtonLeft, false);  // over nothing
    EXPECT_EQ(child.events, (std::vector<std::string>{"child:move 50,50", "child:up 290,290"}));
    EXPECT_TRUE(front.events.empty());
    child.releaseCapture();
    wm.mouseMove({160, 160}, 0);
    EXPECT_EQ(front.events, (std::vector<std::string>{"front:move 10,10"}));
    child.setCapture();
    back.show(false);  // hiding the capturing window's parent ends the capture
    EXPECT_EQ(wm.capture(), nullptr);
}

TEST_F(WindowTreeTest, DisabledWindowsGetNoMouse) {
    back.enable(false);
    wm.mouseButton({115, 115}, kButtonLeft, true);
    EXPECT_TRUE(child.events.empty());
    EXPECT_TRUE(back.events.empty());
}

TEST_F(WindowTreeTest, FocusNotifiesBothSidesAndUnusedKeysBubbleUp) {
    child.setFocus();
    front.setFocus();
    EXPECT_EQ(child.events, (std::vector<std::string>{"child:focus", "child:blur"}));
    child.setFocus();
    child.usesKeys = false;
    child.events.clear();
    wm.keyDown({kKeyReturn});
    EXPECT_EQ(child.events, (std::vector<std::string>{"child:key 13"}));
    EXPECT_EQ(back.events.back(), "back:key 13");  // the parent had the key next
    wm.textInput("가");
    EXPECT_EQ(child.events.back(), "child:text 가");
    child.destroy();
    EXPECT_EQ(wm.focus(), nullptr);
    wm.keyDown({kKeyReturn});  // nobody has the focus: nothing happens
}

TEST_F(WindowTreeTest, AKeyHandlerMayDeleteItsOwnWindow) {
    struct SelfClosing : ProbeWindow {
        bool onKeyDown(const KeyEvent&) override {
            delete this;  // a modeless box that goes away on any key
            return false;
        }
    };
    auto* box = new SelfClosing;
    ASSERT_TRUE(box->create(back, Rect::ofSize(50, 50, 10, 10)));
    box->setFocus();
    wm.keyDown({kKeyEscape});
    EXPECT_EQ(wm.focus(), nullptr);
    EXPECT_EQ(back.events.back(), "back:key 27");  // the unused key still reached the parent
}

TEST_F(WindowTreeTest, AModalDialogTakesAllInputUntilItEnds) {
    ModalState state;
    ProbeWindow dialog{0, "dialog"};
    ASSERT_TRUE(dialog.create(wm.desktop(), Rect::ofSize(400, 400, 50, 50)));
    child.setFocus();
    dialog.handler = [&](const WindowMessage&) {
        wm.mouseButton({115, 115}, kButtonLeft, true);  // on the window below the dialog
        wm.keyDown({'a'});
        wm.mouseButton({410, 410}, kButtonLeft, true);
        EventLoop::endModal(state, 1);
        return intptr_t(0);
    };
    child.events.clear();
    dialog.postMessage(kUserMessage);
    EXPECT_EQ(wm.runModal(dialog, state), 1);
    EXPECT_TRUE(child.events.empty());
    // The key went to the dialog, as the focus lay outside it.
    EXPECT_EQ(dialog.events, (std::vector<std::string>{"dialog:key 97", "dialog:down 10,10"}));
    wm.mouseButton({115, 115}, kButtonLeft, true);  // after the dialog: input flows again
    EXPECT_EQ(child.events, (std::vector<std::string>{"child:down 5,5"}));
}

TEST_F(WindowTreeTest, ADialogIsDraggedByItsBackground) {
    struct Dialog : ProbeWindow {
        void onMouseDown(const MouseEvent& e) override { beginDrag(e); }
    } dialog;
    ASSERT_TRUE(dialog.create(wm.desktop(), Rect::ofSize(500, 500, 100, 80)));
    wm.mouseButton({510, 520}, kButtonLeft, true);
    EXPECT_TRUE(wm.dragging());
    wm.mouseMove({530, 500}, 1);
    wm.mouseMove({600, 560}, 1);
    EXPECT_EQ(dialog.rect(), Rect::ofSize(590, 540, 100, 80));
    wm.mouseButton({600, 560}, kButtonLeft, false);
    EXPECT_FALSE(wm.dragging());
    wm.mouseMove({700, 700}, 0);
    EXPECT_EQ(dialog.rect(), Rect::ofSize(590, 540, 100, 80));
}

TEST_F(WindowTreeTest, TheHostFrameDragsTheProgramsWindowAndStaysOnThePage) {
    struct Frame : ProbeWindow {
        void onMouseDown(const MouseEvent& e) override { beginDrag(e); }
    } frame;
    ASSERT_TRUE(frame.create(wm.desktop(), Rect::ofSize(0, 0, 1024, 768)));
    frame.sendToBottom();
    frame.setHostFrame(true);
    std::vector<WindowManager::HostDrag> steps;
    wm.setHostDragHook([&](WindowManager::HostDrag s) { steps.push_back(s); });
    using S = WindowManager::HostDrag;

    wm.mouseButton({10, 10}, kButtonLeft, true);
    wm.mouseMove({120, 130}, 1);
    wm.mouseButton({120, 130}, kButtonRight, true);  // nothing on the page hears the mouse meanwhile
    wm.mouseButton({120, 130}, kButtonLeft, false);
    EXPECT_EQ(steps, (std::vector<S>{S::Begin, S::Follow, S::End}));
    EXPECT_EQ(frame.rect(), Rect::ofSize(0, 0, 1024, 768));
    EXPECT_TRUE(back.events.empty());

    // Hidden in the middle of a drag, the frame lets go of the window.
    wm.mouseButton({10, 10}, kButtonLeft, true);
    frame.show(false);
    EXPECT_FALSE(wm.dragging());
    EXPECT_EQ(steps.back(), S::End);
}

TEST_F(WindowTreeTest, ChildrenNotifyTheirParentWithCommands) {
    child.notifyParent(3);
    EXPECT_EQ(back.events.back(), "back:command 77/3");
}

TEST_F(WindowTreeTest, DestroyingAParentTakesItsChildrenOutOfTheTree) {
    const WindowHandle h = child.handle();
    back.destroy();
    EXPECT_FALSE(child.exists());
    EXPECT_EQ(wm.find(h), nullptr);
    EXPECT_EQ(wm.hitTest({115, 115}), nullptr);
    EXPECT_TRUE(child.create(front, Rect::ofSize(0, 0, 5, 5)));  // and can be created again
}

}  // namespace
}  // namespace zembla
