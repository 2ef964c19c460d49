// The main window once logged in: the lobby's welcome, the score and item
// lines, the play-time reminders, the keep-alive, the report cooldown, the
// chat history, and the quit path in every state.
#include <ctime>

#include "ShellFixture.h"
#include "model/items/ItemCatalogue.h"
#include "protocol/LoginMessages.h"

namespace zembla {
namespace {

// Colour the shell is expected to give both reminder texts: the excessive-use line and the rest
// request from the third hour.
constexpr Rgb kRed{255, 0, 0};

// Every test starts with a local user "player" holding 1000 points, so the score lines can be
// checked against later point totals by their difference from that figure.
class ClientDlgSessionTest : public test::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        session.localUser.userId.set("player");
        // 1000 is the baseline: the first lobby entry is expected to copy it into
        // session.scoreAtConnection, and each score line prints the difference from it.
        session.localUser.points = 1000;
    }
    // Gathers the lobby pane's texts in order, without their colours, so a whole run of lines can
    // be compared in one check.
    std::vector<std::string> lobbyTexts() const {
        std::vector<std::string> t;
        for (const auto& l : lobby.pane.lines) t.push_back(l.text);
        return t;
    }
};

// After loggedIn the client is in the Lobby state on the Lobby screen, the main window fills
// 1024x768 and only the lobby shows. The loading window is gone, and the lobby asks for its lists
// and for all users exactly once.
TEST_F(ClientDlgSessionTest, EnteringTheLobbyAfterTheLogInWelcomesTheUser) {
    loggedIn();
    EXPECT_EQ(session.connectionState, ConnectionState::Lobby);
    EXPECT_EQ(session.currentScreen, ScreenId::Lobby);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->rect(), Rect::ofSize(0, 0, 1024, 768));
    EXPECT_TRUE(lobby.window().isVisible());
    EXPECT_FALSE(channel.window().isVisible());
    EXPECT_FALSE(main->loadingWindow().exists());
    // Exactly three lines: the welcome with its whisper help in grey, a second line in green and
    // the health warning.
    ASSERT_EQ(lobby.pane.lines.size(), 3u);
    EXPECT_EQ(lobby.pane.lines[0].text,
              "## [player]님의 접속을 환영합니다 ##\n♤ 귓말 사용법 : /w 닉네임 전할말\n"
              "♤ 혹은 접속자 리스트에서 마우스 오른쪽 클릭 -> 귓말하기 선택\n");
    EXPECT_EQ(lobby.pane.lines[0].colour, (Rgb{72, 72, 72}));
    EXPECT_EQ(lobby.pane.lines[1].colour, (Rgb{12, 135, 0}));
    EXPECT_EQ(lobby.pane.lines[2].text, "※ 장시간의 게임 이용은 건강을 해칠 수 있습니다.\n");
    EXPECT_EQ(lobby.count("request lists"), 1);
    EXPECT_EQ(lobby.count("all users"), 1);
}

TEST_F(ClientDlgSessionTest, ScoreLinesOnlyWhenComingBackFromARoom) {
    loggedIn();
    main->switchScreen(ScreenId::Channel);
    lobby.pane.lines.clear();
    // No score lines here because this lobby entry follows the channel screen and not a room.
    main->switchScreen(ScreenId::Lobby);  // first entry after the channel screen: no lines
    EXPECT_TRUE(lobby.pane.lines.empty());
    // Already 1000 from the first lobby entry after the log-in; this second entry does not move
    // it.
    EXPECT_EQ(session.scoreAtConnection, 1000);

    main->switchScreen(ScreenId::GameRoom);
    EXPECT_EQ(room.pane.lines.front().text, "☆도움말☆\n- 모니터에서 50cm이상 떨어져서 게임을 하세요.\n");
    // With points unchanged both differences are 0, which the text prints as "+0"; a gain or zero
    // takes the green (0,180,0).
    session.localUser.points = 1000;  // no change in the room: zero takes the plus sign
    main->switchScreen(ScreenId::Lobby);
    EXPECT_EQ(lobbyTexts(), (std::vector<std::string>{"★접속후 총 +0 점을 획득하셨습니다\n",
                                                      "★방금 계셨던 방에서 +0 점을 획득하셨습니다\n"}));
    EXPECT_EQ(lobby.pane.lines[0].colour, (Rgb{0, 180, 0}));

    lobby.pane.lines.clear();
    main->switchScreen(ScreenId::GameRoom);
    // 970 - 1000 = -30 both since the connection and since entering the room at 1000, so both
    // lines use the losing text, in (180,0,0).
    session.localUser.points = 970;
    main->switchScreen(ScreenId::Lobby);
    EXPECT_EQ(lobbyTexts(), (std::vector<std::string>{"★접속후 총 -30 점을 잃으셨습니다\n",
                                                      "★방금 계셨던 방에서 -30 점을 잃으셨습니다\n"}));
    EXPECT_EQ(lobby.pane.lines[1].colour, (Rgb{180, 0, 0}));
}

TEST_F(ClientDlgSessionTest, AReminderOnTheChannelScreenComesBackAtTheNextLobbyEntry) {
    loggedIn();
    main->switchScreen(ScreenId::Channel);
    session.connectionState = ConnectionState::ChannelScreen;
    lobby.pane.lines.clear();
    // The hour timer fires while the state is ChannelScreen: no line is appended and the reminder
    // is only marked pending.
    advance(CClientDlg::kHourMs);  // the hour falls on the channel screen: nothing shown
    advance(CClientDlg::kExcessiveUseMs);
    EXPECT_TRUE(main->reminderPending());
    EXPECT_TRUE(lobby.pane.lines.empty());

    session.connectionState = ConnectionState::Lobby;
    main->switchScreen(ScreenId::Lobby);
    // Entering the lobby picks up the pending reminder and clears the flag; the texts follow on
    // their own timers.
    EXPECT_FALSE(main->reminderPending());
    advance(CClientDlg::kReminderMs);  // one second later, the hour text, not counted again
    EXPECT_EQ(lobbyTexts(), std::vector<std::string>{"게임 접속 후 1시간이 경과하였습니다.\n"});
    advance(CClientDlg::kExcessiveUseMs);  // three seconds later, the excessive-use line
    EXPECT_EQ(lobbyTexts(),
              (std::vector<std::string>{"게임 접속 후 1시간이 경과하였습니다.\n",
                                        "과도한 게임이용은 정상적인 일상생활에 지장을 줄 수 있습니다.\r\n"}));
    EXPECT_EQ(lobby.pane.lines[1].colour, kRed);
    // The hour was counted once, when it fired on the channel screen; replaying it in the lobby
    // does not add a second.
    EXPECT_EQ(main->playHours(), 1);
}

// Three hour periods pass in the GameRoom state, so the reminders go to the room's pane; the last
// one is the third-hour text asking for a rest, in red.
TEST_F(ClientDlgSessionTest, FromTheThirdHourTheReminderAsksForARest) {
    loggedIn();
    main->switchScreen(ScreenId::GameRoom);
    session.connectionState = ConnectionState::GameRoom;
    for (int h = 0; h < 3; ++h) advance(CClientDlg::kHourMs);
    std::vector<std::string> texts;
    for (const auto& l : room.pane.lines) texts.push_back(l.text);
    EXPECT_EQ(texts.back(), "게임 접속 후 3시간이 경과했습니다. 잠시 쉬었다 하시기 바랍니다.\n");
    EXPECT_EQ(room.pane.lines.back().colour, kRed);
}

TEST_F(ClientDlgSessionTest, TheKeepAliveGoesOutEveryPeriodOnlyWhileLoggedIn) {
    ASSERT_TRUE(start());
    session.gameSlot = 1;
    session.connectionState = ConnectionState::LoggingIn;
    // A whole period passes while still LoggingIn: the timer fires but nothing is sent.
    advance(CClientDlg::kKeepAliveMs);
    EXPECT_EQ(sink.count(MsgKeepalive::kSignal), 0);

    session.connectionState = ConnectionState::Lobby;
    // The timer keeps its own period from the start: at 2 x kKeepAliveMs, not a period after the
    // state changed, the first keep-alive goes out.
    advance(CClientDlg::kKeepAliveMs - 1);
    EXPECT_EQ(sink.count(MsgKeepalive::kSignal), 0);
    advance(1);
    ASSERT_EQ(sink.count(MsgKeepalive::kSignal), 1);
    // The keep-alive goes on gameSlot (1 here) and is a bare header.
    EXPECT_EQ(sink.sent.back().slot, 1);
    EXPECT_EQ(sink.sent.back().bytes.size(), sizeof(MessageHeader));  // an empty body
    advance(CClientDlg::kKeepAliveMs);
    EXPECT_EQ(sink.count(MsgKeepalive::kSignal), 2);
}

// A running cooldown shows as a non-zero timer id; it returns to 0 exactly at kReportCooldownMs,
// not a millisecond before.
TEST_F(ClientDlgSessionTest, TheReportCooldownLastsOneMinute) {
    loggedIn();
    main->startReportCooldown();
    EXPECT_NE(main->reportCooldownTimer(), 0u);
    advance(CClientDlg::kReportCooldownMs - 1);
    EXPECT_NE(main->reportCooldownTimer(), 0u);
    advance(1);
    EXPECT_EQ(main->reportCooldownTimer(), 0u);
}

TEST_F(ClientDlgSessionTest, TheReportHistoryIsEmptiedWhenTheLobbyOrTheRoomShows) {
    loggedIn();
    // GameRoom first, then Lobby: a line added through reportLog() before each switch must be gone
    // from chatHistory() after it.
    for (ScreenId screen : {ScreenId::GameRoom, ScreenId::Lobby}) {
        main->reportLog().add("ID : kim(철수)> 안녕\n");
        main->switchScreen(screen);
        EXPECT_TRUE(main->chatHistory().lines().empty()) << int(screen);
    }
}

TEST_F(ClientDlgSessionTest, QuittingBeforeTheMasterAnsweredEndsAtOnce) {
    for (ConnectionState state : {ConnectionState::MasterOnly, ConnectionState::LoggingIn}) {
        SCOPED_TRACE(static_cast<int>(state));
        // Each pass builds a fresh window, and sent is emptied so the no-message check covers only
        // this pass.
        main.reset();
        sink.sent.clear();
        ASSERT_TRUE(start());
        session.connectionState = state;
        // Before the log-in, cancelling sends no logout and opens no closing window: the client
        // ends at once.
        main->OnCancel();
        EXPECT_TRUE(main->ended());
        EXPECT_TRUE(sink.sent.empty());
        EXPECT_FALSE(main->closingWindow().exists());
    }
}

TEST_F(ClientDlgSessionTest, QuittingFromTheLobbySaysFarewellAndWaitsForTheServer) {
    loggedIn();
    // With a serial set, the logout must still go out on game slot 1.
    session.localUser.serial = 42;
    main->OnCancel();
    EXPECT_FALSE(main->ended());
    EXPECT_TRUE(main->closing());
    EXPECT_FALSE(main->isVisible());
    ASSERT_TRUE(main->closingWindow().exists());
    EXPECT_EQ(main->closingWindow().text().text(), "프로그램을 종료하는 중입니다.");
    EXPECT_EQ(main->closingWindow().kind(), CMsgDlg::kClosing);
    ASSERT_EQ(sink.count(MsgLogout::kSignal), 1);
    EXPECT_EQ(sink.sent.back().slot, 1);

    main->OnCancel();  // again while closing: nothing more
    EXPECT_EQ(sink.count(MsgLogout::kSignal), 1);
    EXPECT_FALSE(main->ended());

    // The server closes the connection; the socket window quits for good.
    main->setQuitNow();
    main->OnCancel();
    EXPECT_TRUE(main->ended());
}

// With no answer from the server, the closing window's own wait of kClosingWaitMs ends the client.
TEST_F(ClientDlgSessionTest, TheClosingWindowEndsTheClientAfterFifteenSeconds) {
    loggedIn();
    main->OnCancel();
    advance(CMsgDlg::kClosingWaitMs);
    EXPECT_TRUE(main->ended());
}

// In the GameRoom state, cancelling asks the room to leave and does nothing else: no logout, no
// closing and no end.
TEST_F(ClientDlgSessionTest, QuittingInARoomLeavesTheRoomInstead) {
    loggedIn();
    main->switchScreen(ScreenId::GameRoom);
    session.connectionState = ConnectionState::GameRoom;
    main->OnCancel();
    EXPECT_EQ(room.count("leave room"), 1);
    EXPECT_FALSE(main->ended());
    EXPECT_FALSE(main->closing());
    EXPECT_EQ(sink.count(MsgLogout::kSignal), 0);
}

// A system end in the lobby sends the logout and starts closing. The end comes exactly at
// kTerminateWaitMs if the server does not close first.
TEST_F(ClientDlgSessionTest, AnEndTheSystemAsksForSaysFarewellAndEndsWithinItsWait) {
    loggedIn();
    main->terminate();
    EXPECT_TRUE(main->closing());
    EXPECT_EQ(sink.count(MsgLogout::kSignal), 1);
    EXPECT_FALSE(main->ended());
    advance(CClientDlg::kTerminateWaitMs - 1);
    EXPECT_FALSE(main->ended());
    advance(1);
    EXPECT_TRUE(main->ended());
}

TEST_F(ClientDlgSessionTest, AnEndTheSystemAsksForInARoomLeavesAtOnceWithoutTheReservation) {
    loggedIn();
    main->switchScreen(ScreenId::GameRoom);
    session.connectionState = ConnectionState::GameRoom;
    main->terminate();
    // The system end uses the immediate leave, and the room still sends a logout.
    EXPECT_EQ(room.count("leave room now"), 1);
    EXPECT_EQ(room.count("leave room"), 0);  // the leave button's reservation is not toggled
    EXPECT_EQ(sink.count(MsgLogout::kSignal), 1);
    // The server closes the connection: the end comes before the wait is over.
    main->setQuitNow();
    main->OnCancel();
    EXPECT_TRUE(main->ended());
}

TEST_F(ClientDlgSessionTest, AnEndTheSystemAsksForBeforeTheLogInOrASecondTimeEndsAtOnce) {
    ASSERT_TRUE(start());
    session.connectionState = ConnectionState::MasterOnly;
    main->terminate();
    EXPECT_TRUE(main->ended());
    EXPECT_TRUE(sink.sent.empty());

    // loggedIn builds a new window. sent is not emptied here, but the first run sent nothing, so
    // the logout count below covers only the second run.
    main.reset();
    loggedIn();
    main->terminate();
    EXPECT_FALSE(main->ended());
    main->terminate();  // Ctrl+C twice
    EXPECT_TRUE(main->ended());
    // The second terminate ends the client without sending a second logout.
    EXPECT_EQ(sink.count(MsgLogout::kSignal), 1);
}

TEST_F(ClientDlgSessionTest, DestroyingTheWindowStopsItsParts) {
    loggedIn();
    // The cooldown timer is started so that destroy runs with a live timer.
    main->startReportCooldown();
    main->destroy();
    // destroy shuts the web component down once, destroys the lobby's grade badge and frees the
    // room's banner.
    EXPECT_EQ(web.stopped, 1);
    EXPECT_EQ(lobby.count("destroy badge"), 1);
    EXPECT_EQ(room.count("free banner"), 1);
}

}  // namespace
}  // namespace zembla
