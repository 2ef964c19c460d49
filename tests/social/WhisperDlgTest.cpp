// The whisper window in the window tree: opened again it shows only the new
// target; a player of my own room cannot be whispered to during a match,
// the same nickname can from the lobby; an empty nickname is refused.
#include <gtest/gtest.h>

#include "../dialogs/DialogHost.h"
#include "model/core/TickClock.h"
#include "model/room/GameRoom.h"
#include "protocol/LobbyMessages.h"
#include "support/KeptSink.h"
#include "whisper/CWhisperDlg.h"

namespace zembla::test {
namespace {

// Stands in for a chat pane, keeping each appended line; clearing empties the list.
struct Lines final : ChatPaneView {
    std::vector<std::string> lines;
    void appendChat(std::string_view text, zembla::Rgb) override { lines.emplace_back(text); }
    void clearChat() override { lines.clear(); }
};

struct Links final : ChatSendLinks {
    std::vector<std::string> history;
    // Only the nickname 김탐정, after conversion from CP949, resolves, to serial 0; any other gives
    // -1.
    int32_t serialOfNickname(std::string_view cp949) override {
        return Cp949::toUtf8String(cp949) == "김탐정" ? 0 : -1;
    }
    // Passes text through unchanged, so the tests see exactly what was typed.
    std::string filterChat(std::string_view text) override { return std::string(text); }
    void addChatHistory(std::string_view line) override { history.emplace_back(line); }
};

class WhisperDlgTest : public DialogHost {
  protected:
    ManualTickClock clock{1000};
    CNoChat noChat{clock};
    SessionState session;
    KeptSink sink;
    GameRoom room;
    Links links;
    Lines lobbyPane, roomPane;
    // The first pane takes lobby output and the second room output, as the two whisper tests show.
    WhisperSend send{noChat, session, sink, room, links, {lobbyPane, roomPane}};
    CWhisperDlg dlg{host.windows(), *font, send, session};
    std::vector<std::string> messages;

    void SetUp() override {
        DialogHost::SetUp();
        session.gameSlot = 1;
        session.connectionState = ConnectionState::Lobby;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나");
        // Messages the dialog raises, such as the missing-nickname prompt, are kept for
        // comparison.
        dlg.setMessageSink([this](std::string_view t) { messages.emplace_back(t); });
    }
    CEditBox& edit(int id) {
        for (Window* w : dlg.children())
            if (w->controlId() == id) return static_cast<CEditBox&>(*w);
        // Throwing fails the test at once.
        throw std::runtime_error("no edit");
    }
    // Types into the message edit and presses Return, which is what sends.
    void say(const std::string& message) {
        edit(CWhisperDlg::kIdMessage).setFocus();
        text(message);
        key(SDLK_RETURN);
    }
};

TEST_F(WhisperDlgTest, OpenedAgainItShowsOnlyTheNewTarget) {
    dlg.openWhisper("김탐정");
    text("반가워");
    const size_t windows = host.windows().desktop().children().size();
    dlg.openWhisper("이탐정");
    host.loop().drain();
    // Reopening reuses the open window: the desktop gains no child.
    EXPECT_EQ(host.windows().desktop().children().size(), windows);
    EXPECT_EQ(edit(CWhisperDlg::kIdNickname).text(), "이탐정");
    EXPECT_EQ(edit(CWhisperDlg::kIdMessage).text(), "");
    // The new target replaces the old one, the half-typed message is cleared and focus goes to the
    // message edit.
    EXPECT_TRUE(edit(CWhisperDlg::kIdMessage).hasFocus());
}

TEST_F(WhisperDlgTest, APlayerOfMyRoomIsRefusedDuringAMatchAndAcceptedFromTheLobby) {
    room.seats()[3].user.userId.set("kim01");
    room.seats()[3].user.nickname.set("김탐정");
    session.connectionState = ConnectionState::GameRoom;
    // A match is running in my game room, and the nickname sits on seat 3 of that room.
    session.currentRoom.playing = 1;
    dlg.openWhisper("김탐정");
    say("정답 알려줘");
    EXPECT_TRUE(sink.sent.empty());
    // The refusal appears as a notice in the room pane, and nothing reaches the server.
    EXPECT_EQ(roomPane.lines,
              std::vector<std::string>{"[알림] 게임중에는 같은방 플레이어에게 귓말을 보낼 수 없습니다.\n"});
    EXPECT_EQ(edit(CWhisperDlg::kIdMessage).text(), "") << "the message edit is emptied";
    EXPECT_TRUE(dlg.isOpen());

    session.connectionState = ConnectionState::Lobby;
    // Back in the lobby with a cleared room, the same nickname is no longer refused.
    session.currentRoom = RoomInfo{};
    say("안녕");
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgWhisper m;
    ASSERT_TRUE(sink.read(0, m));
    EXPECT_EQ(m.senderId.view(), "me01");
    // The serial comes from Links, which maps 김탐정 to 0.
    EXPECT_EQ(m.receiverSerial, 0);
    // The nickname goes out in CP949 and is converted back for the comparison.
    EXPECT_EQ(Cp949::toUtf8String(m.receiverNickname.view()), "김탐정");
    EXPECT_EQ(m.text.view(), "안녕");
    EXPECT_EQ(lobbyPane.lines, std::vector<std::string>{"(귓말) /w 김탐정 안녕\n"});
    EXPECT_EQ(links.history, std::vector<std::string>{"(귓말) : me01(나)> 안녕\n"});
}

TEST_F(WhisperDlgTest, AnEmptyNicknameIsRefusedAndAnEmptyMessageDoesNothing) {
    dlg.openWhisper("");
    // With no target, focus starts in the nickname edit.
    EXPECT_TRUE(edit(CWhisperDlg::kIdNickname).hasFocus());
    say("여보세요");
    EXPECT_EQ(messages, std::vector<std::string>{"귓말을 보낼 ID를 입력하세요."});
    EXPECT_EQ(edit(CWhisperDlg::kIdMessage).text(), "여보세요") << "kept for a second try";
    edit(CWhisperDlg::kIdNickname).setText("김탐정");
    edit(CWhisperDlg::kIdMessage).setText("");
    say("");
    // An empty message raises no new prompt and sends nothing.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(sink.sent.empty());
    key(SDLK_ESCAPE);
    // Escape closes the dialog.
    EXPECT_FALSE(dlg.isOpen());
}

}  // namespace
}  // namespace zembla::test
