// The invitation window in the window tree: ticks made with the mouse are
// one invitation each and the window hides; a full room or nobody ticked is
// refused with its text and sends nothing; the text edit holds 40 bytes,
// and a text of that length goes out whole.
#include <gtest/gtest.h>

#include "../dialogs/DialogHost.h"
#include "invite/CInviteDlg.h"
#include "invite/InviteSend.h"
#include "model/session/SessionState.h"
#include "protocol/LobbyMessages.h"
#include "protocol/RoomMessages.h"
#include "support/KeptSink.h"

namespace zembla::test {
namespace {

// Each test starts from a session in room 7 with four waiting users listed and the invitation
// window already shown; its opening message is checked and then cleared, so the sink holds only
// what the test itself sends.
class InviteDlgTest : public DialogHost {
  protected:
    SessionState session;
    KeptSink sink;
    InviteLists lists;
    // Members are built in declaration order, so send and dlg can take references to lists,
    // session and sink, which are declared above them.
    InviteSend send{lists, session, sink};
    CInviteDlg dlg{*font, send, lists, session};
    std::vector<std::string> refusals;

    void SetUp() override {
        DialogHost::SetUp();
        session.gameSlot = 1;
        session.connectionState = ConnectionState::GameRoom;
        session.localUser.userId.set("host01");
        session.localUser.nickname.set("방장");
        RoomInfo& r = session.currentRoom;
        // Two of six places are taken; a test that raises players to maxPlayers gets the full-room
        // refusal.
        r.room = 7, r.players = 2, r.maxPlayers = 6, r.pictures = 8, r.itemMode = 1, r.gameMode = 1;
        r.timeLimit = 2;
        r.password.set("12");
        // Rows keep the order of adding, so row i holds serial 100 + i: ticking rows 0, 2 and 3
        // must send to 100, 102 and 103.
        const char* names[] = {"김탐정", "이탐정", "박탐정", "최탐정"};
        for (int i = 0; i < 4; ++i) {
            UserListEntry u;
            u.serial = 100 + i;
            u.userId.set("user" + std::to_string(i));
            u.nickname.set(names[i]);
            u.place = 1;
            lists.add(u);
        }
        ASSERT_TRUE(dlg.create(host.windows(), nullptr, host.windows().desktop().rect()));
        // Only the second hook is set; each refusal text it is given is kept in refusals for the
        // tests to compare.
        dlg.setHooks({nullptr, [this](std::string_view t) { refusals.emplace_back(t); }});
        dlg.showInvitation();
        host.loop().drain();
        // Showing the window sends exactly one MsgInviteWindow, with value 1.
        ASSERT_EQ(sink.sent.size(), 1u);
        MsgInviteWindow opened;
        ASSERT_TRUE(sink.read(0, opened));
        EXPECT_EQ(opened.value, 1);
        sink.sent.clear();
    }
    // On a missing id this records a failure and returns the dialog itself, so the test goes on
    // acting on a real window instead of crashing.
    Window& child(int id) {
        for (Window* w : dlg.children())
            if (w->controlId() == id) return *w;
        ADD_FAILURE() << "no control " << id;
        return dlg;
    }
    void tickRow(int id, int row) {
        const Rect r = child(id).screenRect();
        // Clicks 40 pixels in from the left edge and 8 pixels below the top of the row's band; for
        // row 2 the y is the list's top + kRowTop + 2 * kRowHeight + 8.
        click(r.left + 40, r.top + CInviteUserListView::kRowTop + row * CInviteUserListView::kRowHeight + 8);
    }
    void clickControl(int id) {
        const Rect r = child(id).screenRect();
        click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
};

TEST_F(InviteDlgTest, ThreeTickedUsersGetOneInvitationEachAndTheWindowHides) {
    tickRow(CInviteDlg::kIdWaitingList, 0);
    tickRow(CInviteDlg::kIdWaitingList, 2);
    tickRow(CInviteDlg::kIdWaitingList, 3);
    // The summary joins the ticked nicknames with a comma and a space, in row order.
    EXPECT_EQ(dlg.summary(), "김탐정, 박탐정, 최탐정");
    // The same users are ticked in the all-users tab.
    dlg.selectTab(InviteLists::Which::All);
    std::vector<UserListEntry> all;
    // The ticks are shared between tabs: the all-users list reports the same three chosen users.
    lists.list(InviteLists::Which::All).chosenUsers(all);
    EXPECT_EQ(all.size(), 3u);
    dlg.selectTab(InviteLists::Which::Waiting);

    child(CInviteDlg::kIdText).setFocus();
    text("한판 하실래요?");
    clickControl(CInviteDlg::kIdInvite);
    // One MsgInvite per ticked user, in row order, each carrying the room's settings, the inviter
    // and the typed text.
    ASSERT_EQ(sink.sent.size(), 3u);
    const int32_t serials[] = {100, 102, 103};
    for (size_t i = 0; i < 3; ++i) {
        MsgInvite m;
        ASSERT_TRUE(sink.read(i, m));
        EXPECT_EQ(m.inviteeSerial, serials[i]);
        EXPECT_EQ(m.room, 7);
        EXPECT_EQ(m.password.view(), "12");
        EXPECT_EQ(m.pictures, 8);
        EXPECT_EQ(m.itemMode, 1);
        EXPECT_EQ(m.gameMode, 1);
        EXPECT_EQ(m.timeLimit, 2);
        EXPECT_EQ(m.inviter.userId.view(), "host01");
        EXPECT_EQ(m.text.view(), "한판 하실래요?");
    }
    // A successful send hides the window and raises no refusal.
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(refusals.empty());
}

TEST_F(InviteDlgTest, ShownAgainItComesAboveTheWindowsMadeAfterIt) {
    // The program makes the window with the room screen, before its main
    // window, which covers the whole page.
    dlg.hideInvitation();
    Window cover;
    ASSERT_TRUE(cover.create(host.windows().desktop(), host.windows().desktop().rect()));
    const Rect r = dlg.screenRect();
    const Point middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Before the toggle, the later page-wide window wins the hit test at the dialog's middle.
    ASSERT_EQ(host.windows().hitTest(middle), &cover);
    dlg.toggleInvitation();
    const Window* hit = host.windows().hitTest(middle);
    ASSERT_NE(hit, nullptr);
    // The hit may land on one of the dialog's controls, so any descendant counts.
    EXPECT_TRUE(hit == &dlg || dlg.isAncestorOf(hit));
    cover.destroy();
}

TEST_F(InviteDlgTest, AFullRoomOrNobodyTickedIsRefusedWithItsText) {
    clickControl(CInviteDlg::kIdInvite);
    EXPECT_EQ(refusals, std::vector<std::string>{"초대 할 유저를 선택하여 주세요."});

    tickRow(CInviteDlg::kIdWaitingList, 1);
    // The room fills after the tick; the check happens at the click, so the invite is still
    // refused.
    session.currentRoom.players = 6;
    clickControl(CInviteDlg::kIdInvite);
    EXPECT_EQ(refusals.back(), "이미 사용자가 초과하였습니다");
    // Neither refusal sends anything or hides the window.
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(InviteDlgTest, TheTextHoldsFortyBytesAndGoesOutWhole) {
    tickRow(CInviteDlg::kIdWaitingList, 0);
    child(CInviteDlg::kIdText).setFocus();
    const std::string forty = std::string(38, 'a') + "가";  // 40 bytes: 38 letters and one syllable
    text(std::string(20, 'a'));                             // an input event carries at most 31 bytes
    // This types 18 more letters, the syllable and "bc"; the edit stops at its limit, so "bc" is
    // dropped and the text equals forty.
    text(std::string(18, 'a') + "가bc");
    EXPECT_EQ(static_cast<CEditBox&>(child(CInviteDlg::kIdText)).text(), forty);
    key(SDLK_ESCAPE);  // cancel: the room tells the server the window closed
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgInviteWindow closed;
    ASSERT_TRUE(sink.read(0, closed));
    EXPECT_EQ(closed.value, 0);
    EXPECT_FALSE(dlg.isVisible());

    sink.sent.clear();
    dlg.showInvitation();
    clickControl(CInviteDlg::kIdInvite);
    // Showing again sends its MsgInviteWindow first, so the invitation is the second message; the
    // tick and the text survived the hide.
    ASSERT_EQ(sink.sent.size(), 2u);
    MsgInvite m;
    ASSERT_TRUE(sink.read(1, m));
    EXPECT_EQ(m.text.view(), forty);
}

}  // namespace
}  // namespace zembla::test
