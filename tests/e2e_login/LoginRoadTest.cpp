// The log-in road end to end: the client from its start to the lobby, and
// every way the servers can stop it on the road.
#include <cstdio>

#include "e2e_login/E2eFixture.h"
#include "e2e_login/ScriptedServerSocket.h"
#include "protocol/Cp949.h"

namespace zembla::e2e {
namespace {

using LoginRoad = E2eFixture;

// The start page's server text: the group name of "자유-1" in CP949, escaped.
std::string escapedGroupName() {
    uint8_t cp[16];
    const size_t n = Cp949::fromUtf8("자유", cp, sizeof cp);
    std::string out;
    char hex[4];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%%%02X", cp[i]);
        out += hex;
    }
    return out;
}

TEST_F(LoginRoad, EndsInTheLobbyOfItsChannelWithTheMasterClosedAndTheListsAnswered) {
    startServer();
    logIn("alice", 1);
    InProcessClient& c = *client;

    // The channel MSG_LOGIN_OK named, on the game server the master assigned.
    MsgLoginOk ok;
    ASSERT_TRUE(c.lastDelivered(ok));
    EXPECT_EQ(ok.channelName, "자유-1");
    EXPECT_EQ(c.session().channelName, "자유-1");
    EXPECT_EQ(c.session().channelGroupId, 1);
    EXPECT_EQ(c.session().channelNumber, 1);
    EXPECT_EQ(c.session().localUser.userId.view(), "alice");
    EXPECT_EQ(c.session().localUser.serial, ok.me.serial);
    EXPECT_EQ(c.session().serverPort, server.ports().game[0]);
    EXPECT_EQ(c.session().masterSlot, -1);
    ASSERT_EQ(c.sink().closed.size(), 1u);
    EXPECT_EQ(c.sink().closed[0], c.sink().connects.at(0).slot) << "the master connection is the one closed";
    EXPECT_EQ(c.sink().count(MsgMasterLogin::kSignal), 1);
    EXPECT_EQ(c.sink().count(MsgLogin::kSignal), 1);

    // The main window is shown, the loading window gone, the intro played once.
    EXPECT_TRUE(c.main().isVisible());
    EXPECT_FALSE(c.main().loadingWindow().exists());
    EXPECT_EQ(c.introRuns(), 1);
    EXPECT_EQ(c.session().currentScreen, ScreenId::Lobby);
    EXPECT_TRUE(c.lobby().isShown());

    // The welcome lines in the lobby's chat pane.
    const std::string chat = c.lobbyChat();
    EXPECT_NE(chat.find("## [alice]님의 접속을 환영합니다 ##\n"), std::string::npos) << chat;
    EXPECT_NE(chat.find("♤ 불량 아이디 신고는 채팅창 우측의 112신고버튼을 클릭하세요.\n"), std::string::npos);

    // The lobby asks for its lists once, on the game server, and both come back.
    EXPECT_EQ(c.sink().count(MsgRoomListRequest::kSignal), 1);
    EXPECT_EQ(c.sink().count(MsgUserListRequest::kSignal), 1);
    EXPECT_EQ(c.sink().last(MsgUserListRequest::kSignal)->slot, c.session().gameSlot);
    ASSERT_TRUE(
        c.pumpUntil([&] { return c.delivered(MsgRoomList::kSignal) && c.delivered(MsgUserList::kSignal); }));
    MsgUserList users;
    ASSERT_TRUE(c.lastDelivered(users));
    ASSERT_EQ(users.users.size(), 1);
    EXPECT_EQ(users.users.at(0).userId.view(), "alice");

    // The site configuration's start page, built from the channel's group name.
    const std::string start = "http://127.0.0.1:" + std::to_string(server.ports().http) +
                              "/start?user_id=alice&server=" + escapedGroupName() +
                              "&code=11&groupcode=1&SiteCode=0&user_cn=1";
    EXPECT_EQ(c.channel().count("start page " + start), 1);
    // The server's greeting of the day reached its window.
    ASSERT_TRUE(c.pumpUntil([&] { return !c.announcements().whatsNew.empty(); }));
    EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
    EXPECT_FALSE(c.ended());
}

struct VersionCase {
    const char* option;
    const char* text;
    int16_t notSent;  // the message the client must not answer with
};

class VersionMismatch : public E2eFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionMismatch, EndsTheClientWithItsText) {
    startServer({GetParam().option, "181"});
    startClient("bob", 1);
    ASSERT_TRUE(clientEnds()) << "state " << static_cast<int>(client->state());
    EXPECT_EQ(client->messageBoxes(), std::vector<std::string>{GetParam().text});
    EXPECT_EQ(client->sink().count(GetParam().notSent), 0);
    EXPECT_NE(client->state(), ConnectionState::Lobby);
    EXPECT_FALSE(client->main().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    LoginRoad, VersionMismatch,
    ::testing::Values(VersionCase{"--master-version",
                                  "마스터 서버와의 버전이 일치하지 않아 접속을 종료합니다.",
                                  MsgMasterLogin::kSignal},
                      VersionCase{"--game-version",
                                  "프로그램의 버전이 일치하지 않습니다. 최신 버전을 다운받으세요",
                                  MsgLogin::kSignal}));

TEST_F(LoginRoad, MasterRefusalShowsItsTextAndEndsTheClient) {
    startServer({"--master-refuse"});
    startClient("carol");
    ASSERT_TRUE(clientEnds());
    EXPECT_EQ(client->messageBoxes(),
              std::vector<std::string>{"서버 점검중입니다. 잠시 후 다시 접속해 주세요."});
    EXPECT_TRUE(client->main().switchingGame()) << "a refused client ends without asking";
    EXPECT_EQ(client->state(), ConnectionState::MasterOnly);
    EXPECT_EQ(client->sink().connects.size(), 1u) << "no game server is tried";
}

TEST_F(LoginRoad, SecondLogInOfAConnectedAccountIsRefusedAndTheFirstStays) {
    startServer();
    auto first = scriptedUser("dave", 1);
    startClient("dave", 1);
    ASSERT_TRUE(clientEnds());
    EXPECT_EQ(client->messageBoxes(),
              std::vector<std::string>{"이미 접속중인 아이디입니다. 잠시 후 다시 접속해 주세요."});
    EXPECT_EQ(client->state(), ConnectionState::LoggingIn);
    EXPECT_EQ(client->delivered(MsgLoginOk::kSignal), 0);
    // The first session is still there and still answered.
    const std::string status = serverStatus();
    EXPECT_NE(status.find("status online=1"), std::string::npos) << status;
    EXPECT_NE(status.find("users=1: dave"), std::string::npos) << status;
    ASSERT_TRUE(first->game().send(MsgUserListRequest{}));
    MsgUserList list;
    EXPECT_TRUE(first->game().waitFor(list).has_value());
}

TEST_F(LoginRoad, RedirectLeadsToTheSecondGameServer) {
    startServer({"--redirect"});
    logIn("erin", 1);  // group 1 lives on game server 1, which sends everyone on
    InProcessClient& c = *client;
    EXPECT_EQ(c.session().serverPort, server.ports().game[1]);
    ASSERT_EQ(c.sink().connects.size(), 3u);
    EXPECT_EQ(c.sink().connects[1].port, server.ports().game[0]);
    EXPECT_EQ(c.sink().connects[2].port, server.ports().game[1]);
    EXPECT_EQ(c.session().gameSlot, c.sink().connects[2].slot);
    EXPECT_EQ(c.sink().count(MsgLogin::kSignal), 1) << "the log-in goes to the second server only";
    EXPECT_EQ(c.sink().last(MsgLogin::kSignal)->slot, c.sink().connects[2].slot);
    EXPECT_TRUE(serverLogShows("game 2: erin logged in"));
    EXPECT_EQ(server.linesWith("game 1: erin"), 0);
    EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
}

// The server cannot send MSG_LOGIN_OK twice: a scripted master and game
// server do. The second arrives while the intro of the first is still playing,
// on the master connection (closed only after it) or on the game connection
// whose first message is still being handled.
class LoginOkTwice : public E2eFixture {
  protected:
    void secondLoginOkDuringTheIntro(bool onGameConnection);
};

void LoginOkTwice::secondLoginOkDuringTheIntro(bool onGameConnection) {
    ScriptedServerSocket master, game;
    ASSERT_TRUE(master.listening() && game.listening());
    InProcessClient::Launch launch;
    launch.masterPort = master.port();
    launch.authCookie = "id=frank";
    startClientWith(launch);
    InProcessClient& c = *client;
    c.addTicker([&] { master.poll(), game.poll(); });

    ASSERT_TRUE(c.pumpUntil([&] { return master.connected(); }));
    MsgMasterHello masterHello;
    masterHello.version = 182;
    ASSERT_TRUE(master.send(masterHello));
    ASSERT_TRUE(c.pumpUntil([&] { return master.received(MsgMasterLogin::kSignal) == 1; }));
    MsgMasterAssign assign;
    assign.assignment.host.set("127.0.0.1");
    assign.assignment.port = game.port();
    ASSERT_TRUE(master.send(assign));
    ASSERT_TRUE(c.pumpUntil([&] { return game.connected(); }));
    MsgHello hello;
    hello.version = 182;
    ASSERT_TRUE(game.send(hello));
    ASSERT_TRUE(c.pumpUntil([&] { return game.received(MsgLogin::kSignal) == 1; }));

    auto loginOk = [](int32_t points, const char* channelName, int16_t group) {
        MsgLoginOk ok;
        ok.me.serial = 7;
        ok.me.userId.set("frank");
        ok.me.points = points;
        ok.group = group;
        ok.channel = 1;
        ok.channelName.set(channelName);
        return ok;
    };
    c.duringIntro = [&] {
        ScriptedServerSocket& second = onGameConnection ? game : master;
        ASSERT_TRUE(second.send(loginOk(500, "고수-1", 3)));
        ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgLoginOk::kSignal) == 2; }));
    };
    ASSERT_TRUE(game.send(loginOk(100, "자유-1", 1)));
    ASSERT_TRUE(
        c.pumpUntil([&] { return c.state() == ConnectionState::Lobby && c.session().masterSlot == -1; }));
    ASSERT_TRUE(c.pumpUntil([&] { return game.received(MsgUserListRequest::kSignal) >= 1; }));

    // The window steps ran for both: the second record is the one kept.
    EXPECT_EQ(c.session().localUser.points, 500);
    // The channel steps ran once, for the first.
    EXPECT_EQ(c.introRuns(), 1);
    EXPECT_EQ(c.session().channelName, "자유-1");
    EXPECT_EQ(c.session().channelGroupId, 1);
    EXPECT_EQ(c.sink().count(MsgRoomListRequest::kSignal), 1);
    EXPECT_EQ(c.sink().count(MsgUserListRequest::kSignal), 1);
    EXPECT_EQ(c.sink().closed.size(), 1u) << "the master connection is closed once";
    EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
    EXPECT_FALSE(c.ended());
}

TEST_F(LoginOkTwice, OnTheMasterConnectionDuringTheFirstTheChannelStepsRunOnce) {
    secondLoginOkDuringTheIntro(false);
}

TEST_F(LoginOkTwice, OnTheGameConnectionDuringTheFirstTheChannelStepsRunOnce) {
    secondLoginOkDuringTheIntro(true);
}

}  // namespace
}  // namespace zembla::e2e
