// The room creation and password dialogs in the window tree, driven by keys
// and clicks: Enter anywhere (a combo box too) runs the checks of OK, the
// password edit follows the access combo, the super-room box without the
// right unticks and hands over to the item shop, and through the lobby's
// host a cancelled creation or password leaves nothing pending and sends
// nothing.
#include <cstring>

#include "../dialogs/DialogHost.h"
#include "lobby/CCreateRoomDlg.h"
#include "lobby/CRoomPassDlg.h"
#include "lobby/CountingSink.h"  // tests/lobby
#include "lobby/LobbyCommands.h"
#include "lobby/LobbyDialogs.h"
#include "model/core/SeededRandom.h"
#include "model/session/SessionState.h"
#include "net/MessageHeader.h"
#include "platform/WindowManager.h"
#include "protocol/RoomMessages.h"

namespace zembla {
namespace {

// Records each shop call as text. openModal always returns kCancel, so the shop never completes a
// purchase.
struct RecordingShop final : ItemShop {
    std::vector<std::string> calls;
    void openItemWindow() override { calls.emplace_back("window"); }
    void closeItemWindow() override { calls.emplace_back("close"); }
    int openModal(int tab, int value, int32_t code) override {
        calls.push_back("open " + std::to_string(tab) + " " + std::to_string(value) + " " +
                        std::to_string(code));
        return kCancel;
    }
};

// Returns the first child with that id, cast to W. The result is null when no child has the id or
// that child isn't a W.
template <class W>
W* childOf(Window& dialog, int id) {
    for (Window* w : dialog.children())
        if (w->controlId() == id) return dynamic_cast<W*>(w);
    return nullptr;
}

// The font, host, key, text, click and sounds helpers used here come from test::DialogHost.
class CreateRoomDlgTest : public test::DialogHost {
  protected:
    SeededRandom random{3};
    RecordingShop shop;
    SuperRoomRights rights;
    std::vector<std::string> refusals;
    // The dialog reads rights through the lambda, so a test can change them after opening.
    // Refusals are collected into refusals instead of being shown.
    CCreateRoomDlg dlg{
        *font,
        {random, [this] { return rights; }, shop, [this](std::string_view t) { refusals.emplace_back(t); }}};

    void SetUp() override {
        DialogHost::SetUp();
        ASSERT_TRUE(dlg.open(host.windows(), host.windows().desktop().rect()));
        host.loop().drain();
    }
    CEditBox& edit(int id) { return *childOf<CEditBox>(dlg, id); }
    CComboBox& combo(int id) { return *childOf<CComboBox>(dlg, id); }
    // Focuses the control first, so Return goes to that control and not to the title.
    void enterIn(Window& w) {
        w.setFocus();
        key(SDLK_RETURN);
    }
};

TEST_F(CreateRoomDlgTest, OpensWithItsDefaultsAndTheTitleSelected) {
    // The title is focused and selected, so typing replaces the generated title.
    EXPECT_TRUE(edit(CCreateRoomDlg::kIdTitle).hasFocus());
    const EditBuffer& title = edit(CCreateRoomDlg::kIdTitle).buffer();
    EXPECT_FALSE(title.text().empty());
    EXPECT_TRUE(title.hasSelection());
    EXPECT_EQ(combo(CCreateRoomDlg::kIdAccess).text(), "공개");
    EXPECT_EQ(combo(CCreateRoomDlg::kIdMaxPlayers).text(), "6");
    EXPECT_EQ(combo(CCreateRoomDlg::kIdPictures).text(), "8장");
    EXPECT_EQ(combo(CCreateRoomDlg::kIdItemMode).text(), "노템전");
    EXPECT_EQ(combo(CCreateRoomDlg::kIdGameMode).text(), "일반");
    // The default access is public, so the password edit starts hidden.
    EXPECT_FALSE(edit(CCreateRoomDlg::kIdPassword).isVisible());
    EXPECT_FALSE(childOf<CBmpCheckButton>(dlg, CCreateRoomDlg::kIdSuperRoom)->checked());
}

TEST_F(CreateRoomDlgTest, EnterInAComboRunsTheChecksOfOk) {
    edit(CCreateRoomDlg::kIdTitle).setText("");
    // An empty title refuses with the first text, and the dialog stays open.
    enterIn(combo(CCreateRoomDlg::kIdPictures));
    EXPECT_EQ(refusals, std::vector<std::string>{"제목을 입력하세요"});
    EXPECT_FALSE(dlg.ended());

    edit(CCreateRoomDlg::kIdTitle).setText("한판");
    combo(CCreateRoomDlg::kIdAccess).setFocus();
    // Down moves the access combo from public to private, which shows the password edit.
    key(SDLK_DOWN);  // "비공개"
    EXPECT_TRUE(edit(CCreateRoomDlg::kIdPassword).isVisible());
    enterIn(combo(CCreateRoomDlg::kIdAccess));
    EXPECT_EQ(refusals.back(), "비밀번호를 입력하세요");
    EXPECT_FALSE(dlg.ended());

    edit(CCreateRoomDlg::kIdPassword).setFocus();
    // Types into the focused password edit.
    text("7788");
    // With a title and a password, Enter in a third control ends the dialog with OK and adds no
    // refusal.
    enterIn(combo(CCreateRoomDlg::kIdGameMode));
    EXPECT_EQ(refusals.size(), 2u);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), CCreateRoomDlg::kIdOk);
    const NewRoomChoice c = dlg.choice();
    EXPECT_EQ(c.title, "한판");
    EXPECT_EQ(c.secret, 1);
    EXPECT_EQ(c.password, "7788");
    // Each of the three Enters plays the click sound, whether or not OK went through.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Sound\\click.wav"), 3) << "every Enter clicks";
}

TEST_F(CreateRoomDlgTest, ChoosingPublicAgainHidesThePasswordAndDropsIt) {
    CComboBox& access = combo(CCreateRoomDlg::kIdAccess);
    access.setFocus();
    key(SDLK_DOWN);
    edit(CCreateRoomDlg::kIdPassword).setText("12");
    access.setFocus();
    // Up returns to public, which hides the edit; the typed "12" is then not part of the choice.
    key(SDLK_UP);
    EXPECT_FALSE(edit(CCreateRoomDlg::kIdPassword).isVisible());
    // Return still goes to the focused access combo and ends the dialog.
    key(SDLK_RETURN);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.choice().secret, 0);
    EXPECT_EQ(dlg.choice().password, "");
}

TEST_F(CreateRoomDlgTest, SuperRoomTickWithoutRightsUnticksAndOpensTheShopOnItsItem) {
    auto& box = *childOf<CBmpCheckButton>(dlg, CCreateRoomDlg::kIdSuperRoom);
    const Rect r = box.screenRect();
    // Clicks just inside the box's top-left corner, in screen coordinates.
    click(r.left + 3, r.top + 3);
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(dlg.form().superRoom());
    // Without rights the box unticks. The shop window is closed, then the shop opens modally with
    // tab 1, value 1 and code 401.
    EXPECT_EQ(shop.calls, (std::vector<std::string>{"close", "open 1 1 401"}));

    // The rights change after opening; the dialog reads them again on the next click through the
    // lambda.
    rights.premiumMember = true;
    click(r.left + 3, r.top + 3);
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(dlg.form().superRoom());
    // With the right, the box ticks and no further shop calls are made.
    EXPECT_EQ(shop.calls.size(), 2u);
    key(SDLK_RETURN);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.choice().superRoom, 1);
}

TEST_F(CreateRoomDlgTest, EscapeCancels) {
    key(SDLK_ESCAPE);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), CCreateRoomDlg::kIdCancel);
}

class RoomPassDlgTest : public test::DialogHost {
  protected:
    // The password dialog needs only the font.
    CRoomPassDlg dlg{*font};
    void SetUp() override {
        DialogHost::SetUp();
        ASSERT_TRUE(dlg.open(host.windows(), host.windows().desktop().rect()));
        host.loop().drain();
    }
};

TEST_F(RoomPassDlgTest, EnterKeepsTheTypedPasswordAtMostFourBytes) {
    // Typed into the dialog's focused password edit.
    text("123456");
    key(SDLK_RETURN);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), CRoomPassDlg::kIdOk);
    // Six typed characters are cut to their first four bytes.
    EXPECT_EQ(dlg.password(), "1234");
}

TEST_F(RoomPassDlgTest, EscapeKeepsNothing) {
    text("12");
    key(SDLK_ESCAPE);
    ASSERT_TRUE(dlg.ended());
    EXPECT_EQ(dlg.result(), CRoomPassDlg::kIdCancel);
    // Cancel returns an empty password even though "12" was typed.
    EXPECT_EQ(dlg.password(), "");
}

// The lobby's commands over the program's host, its dialogs run modally.
using testkit::CountingSink;

// Runs the lobby's commands through the real LobbyDialogs. ModalOperator acts while each dialog's
// modal loop is running.
class LobbyRoomDialogsTest : public test::DialogHost {
  protected:
    test::ModalOperator user;
    SessionState session;
    CountingSink sink;
    RoomListStore rooms;
    UserListStore users;
    struct NoFind final : FindResultView {
        void showFindResult(std::string_view) override {}
    } noFind;
    std::unique_ptr<LobbyDialogs> dialogs;
    std::unique_ptr<LobbyCommands> commands;
    void SetUp() override {
        DialogHost::SetUp();
        ASSERT_TRUE(user.create(host.windows()));
        dialogs = std::make_unique<LobbyDialogs>(dialog, *font, session);
        commands = std::make_unique<LobbyCommands>(session, sink, rooms, users, *dialogs, noFind);
        RoomInfo secret;
        // Room 4 is secret, so joining it goes through the password dialog.
        secret.room = 4, secret.players = 1, secret.maxPlayers = 4, secret.secret = 1;
        rooms.add(secret);
    }
    // The modal root is null when no modal dialog is open.
    Window* modal() { return host.windows().modalRoot(); }
    // Clicks a control of the dialog once it shows; notes which dialog showed.
    void clickWhenShown(int id, int* shownWidth) {
        user.whenShown([this, id, shownWidth] {
            *shownWidth = modal() ? modal()->rect().width() : 0;
            test::ModalOperator::clickControl(*modal(), id);
        });
    }
};

TEST_F(LobbyRoomDialogsTest, CreateThenCancelLeavesNothingPending) {
    int shown = 0;
    clickWhenShown(CCreateRoomDlg::kIdCancel, &shown);
    commands->createRoom();
    // The width shows it was the create dialog. After Cancel the dialog is gone, nothing was sent
    // and no request is pending.
    EXPECT_EQ(shown, CCreateRoomDlg::kPlainWidth);
    EXPECT_EQ(modal(), nullptr);
    EXPECT_TRUE(sink.signals.empty());
    EXPECT_EQ(session.requestPending, 0);
    // Not busy, so another command may follow at once.
    EXPECT_FALSE(commands->busy()) << "a join may follow at once";

    clickWhenShown(CCreateRoomDlg::kIdOk, &shown);
    // OK with the dialog's defaults sends exactly one create message and leaves the commands busy.
    commands->createRoom();
    EXPECT_EQ(sink.signals, std::vector<int16_t>{MsgRoomCreate::kSignal});
    EXPECT_TRUE(commands->busy());
}

TEST_F(LobbyRoomDialogsTest, PrivateJoinThenCancelSendsNothing) {
    int shown = 0;
    clickWhenShown(CRoomPassDlg::kIdCancel, &shown);
    // joinRoom returns false when the password dialog is cancelled, and sends nothing.
    EXPECT_FALSE(commands->joinRoom(4));
    EXPECT_EQ(shown, CRoomPassDlg::kPlainWidth);
    EXPECT_TRUE(sink.signals.empty());
    EXPECT_FALSE(commands->busy());

    clickWhenShown(CRoomPassDlg::kIdOk, &shown);
    // With OK, the join goes through and sends one join message.
    EXPECT_TRUE(commands->joinRoom(4));
    EXPECT_EQ(sink.signals, std::vector<int16_t>{MsgRoomJoin::kSignal});
    EXPECT_TRUE(commands->busy());
}

}  // namespace
}  // namespace zembla
