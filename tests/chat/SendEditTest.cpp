// The chat input line in lobby mode, driven through SDL keys and input
// method commits: the 127-byte cut, the recall of nine lines, the flood guard
// as the line uses it and the whisper command as it reaches the server.
#include "ChatControlsFixture.h"
#include "chat/CSendEdit.h"
#include "protocol/LobbyMessages.h"

namespace zembla::test {
namespace {

std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class SendEditTest : public ChatControlsTest {
  protected:
    RecordingPane pane;
    RecordingLinks links;
    CSendEdit input{noChat, session, sink, pane, links, ChatSend::Mode::Lobby};

    void SetUp() override {
        ChatControlsTest::SetUp();
        input.setFont(font.get());
        ASSERT_TRUE(input.create(dialog, Rect::ofSize(54, 738, 434, 15), true, 1018));
        input.setFocus();
        host.loop().drain();
    }
    void TearDown() override {
        input.destroy();
        ChatControlsTest::TearDown();
    }
    void say(const std::string& line) {
        type(line);
        key(SDLK_RETURN);
    }
    // A line a second after the last one, slow enough for the flood guard.
    void sayLater(const std::string& line) {
        clock.advance(1000);
        say(line);
    }
    // The text of the MSG_CHAT at index, or "<none>" when it is not one.
    std::string chatText(size_t index) {
        MsgChat m;
        return sink.read(index, m) ? std::string(m.text.view()) : "<none>";
    }
};

TEST_F(SendEditTest, ALongLineIsCutTo127Cp949BytesAtASyllableBoundary) {
    // Typed: 100 syllables (200 bytes); the 64th would end at byte 128.
    say(repeat("가", 100));
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(chatText(0), repeat("가", 63));
    EXPECT_EQ(input.text(), "");
    MsgChat m;
    ASSERT_TRUE(sink.read(0, m));
    EXPECT_EQ(m.senderId.view(), "me01");

    // Put in whole (a recalled or set line skips the box's limit): "ab" and 99
    // syllables are 200 bytes; byte 127 is the first half of the 63rd syllable.
    input.setText("ab" + repeat("각", 99));
    key(SDLK_RETURN);
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(chatText(1), "ab" + repeat("각", 62));
    EXPECT_EQ(cp949Size(chatText(1)), 126u);

    // Exactly 127 bytes go whole.
    input.setText("a" + repeat("각", 63) + "zz");
    key(SDLK_RETURN);
    EXPECT_EQ(chatText(2), "a" + repeat("각", 63));
    EXPECT_TRUE(pane.lines.empty()) << "said lines are shown by the server's echo only";
}

TEST_F(SendEditTest, UpAndDownRecallTheLastNineLines) {
    for (int i = 1; i <= 10; ++i) sayLater("line" + std::to_string(i));
    ASSERT_EQ(sink.sent.size(), 10u);
    for (int i = 10; i >= 2; --i) {
        key(SDLK_UP);
        EXPECT_EQ(input.text(), "line" + std::to_string(i));
    }
    key(SDLK_UP);
    EXPECT_EQ(input.text(), "line2") << "nine lines are kept";
    for (int i = 3; i <= 10; ++i) {
        key(SDLK_DOWN);
        EXPECT_EQ(input.text(), "line" + std::to_string(i));
    }
    key(SDLK_DOWN);
    EXPECT_EQ(input.text(), "");
    key(SDLK_DOWN);
    EXPECT_EQ(input.text(), "") << "Down at the typed line keeps it empty";

    // A recalled line sent again becomes the newest, and recall starts over.
    key(SDLK_UP);
    key(SDLK_UP);
    clock.advance(1000);
    key(SDLK_RETURN);
    EXPECT_EQ(chatText(10), "line9");
    key(SDLK_UP);
    EXPECT_EQ(input.text(), "line9");
    key(SDLK_UP);
    EXPECT_EQ(input.text(), "line10");
}

TEST_F(SendEditTest, ABlockedLineOnlyPrintsTheBanNoticeUntilTwoMinutesAfterTheFloodingLine) {
    say("hello");
    for (int i = 0; i < 4; ++i) {
        clock.advance(100);
        say("spam");
    }
    ASSERT_EQ(sink.sent.size(), 5u) << "the line that starts the ban is still sent";
    const uint32_t banStart = clock.nowMs();
    ASSERT_TRUE(noChat.banned());

    clock.advance(1000);
    say("something else");
    EXPECT_EQ(sink.sent.size(), 5u);
    ASSERT_EQ(pane.lines.size(), 1u);
    EXPECT_EQ(pane.lines[0].text, "[알림] 대화 도배로 인하여 2분간 채팅이 금지된 상태입니다.\n");
    EXPECT_EQ(pane.lines[0].colour, (Rgb{200, 0, 0}));
    EXPECT_EQ(input.text(), "");

    // The room's input line uses the same guard: the ban holds there too.
    RecordingPane roomPane;
    CSendEdit roomInput(noChat, session, sink, roomPane, links, ChatSend::Mode::Room);
    EXPECT_EQ(roomInput.sender().enter("in the room"), ChatOutcome::Kind::Blocked);
    EXPECT_EQ(roomPane.lines.size(), 1u);

    clock.set(banStart + 120000);
    say("still banned");
    EXPECT_EQ(sink.sent.size(), 5u);
    EXPECT_EQ(pane.lines.size(), 2u);

    clock.set(banStart + 120001);
    say("free again");
    ASSERT_EQ(sink.sent.size(), 6u);
    EXPECT_EQ(chatText(5), "free again");
    EXPECT_EQ(pane.lines.size(), 2u);
    EXPECT_FALSE(noChat.banned());
}

TEST_F(SendEditTest, TheWhisperCommandFormsAsTheServerReceivesThem) {
    struct Case {
        std::string typed;
        bool whispered;
        int32_t serial;
        std::string nickname, message;
    };
    const Case cases[] = {
        {"/w kim 안녕 하세요", true, 42, "kim", "안녕 하세요"},
        {"/W lee hi", true, -1, "lee", "hi"},  // not in the lobby list: the server decides
        {"/ㅈ kim 반가워", true, 42, "kim", "반가워"},
        {"/w abcdefghijklmnopqrs hi", true, -1, "abcdefghijklmnopqrs", "hi"},  // 19 bytes
        {"/w kim", false, 0, "", ""},                                          // no message
        {"/w kim ", false, 0, "", ""},
        {"/w abcdefghijklmnopqrst hi", false, 0, "", ""},  // a nickname of 20 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sink.sent.clear(), pane.lines.clear(), links.history.clear();
        sayLater(c.typed);
        if (!c.whispered) {
            EXPECT_TRUE(sink.sent.empty());
            EXPECT_TRUE(pane.lines.empty());
            EXPECT_TRUE(links.history.empty());
            continue;
        }
        ASSERT_EQ(sink.sent.size(), 1u);
        MsgWhisper m;
        ASSERT_TRUE(sink.read(0, m));
        EXPECT_EQ(m.senderId.view(), "me01");
        EXPECT_EQ(m.senderNickname.view(), session.localUser.nickname.view());
        EXPECT_EQ(m.receiverSerial, c.serial);
        EXPECT_EQ(m.receiverNickname.view(), c.nickname);
        EXPECT_EQ(m.text.view(), c.message);
        const std::string shown = "(귓말) " + c.typed + "\n";
        ASSERT_EQ(pane.lines.size(), 1u);
        EXPECT_EQ(pane.lines[0].text, shown);
        EXPECT_EQ(pane.lines[0].colour, (Rgb{72, 72, 72}));
        ASSERT_EQ(links.history.size(), 1u);
        EXPECT_EQ(links.history[0], "(귓말) : me01(나야)> " + c.typed + "\n");
    }

    // Without the blank after the letter it is plain chat.
    sink.sent.clear();
    sayLater("/wkim hi");
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(chatText(0), "/wkim hi");
}

}  // namespace
}  // namespace zembla::test
