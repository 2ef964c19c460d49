// The log-in road end to end against the server process: handshake, the
// records it hands out, a second log-in, and the master's and game server's
// switches.
#include <unistd.h>

#include <filesystem>

#include "ServerFixture.h"

namespace zembla::test {
namespace {

TEST_F(ServerTest, LoginWalksTheWholeHandshake) {
    startServer();
    ScriptedClient c;
    ASSERT_TRUE(c.login(server_.ports(), "walker")) << c.failure();
    EXPECT_EQ(c.server(), 0);  // round robin starts with game server 1
    const MsgLoginOk& me = c.me();
    EXPECT_EQ(me.me.userId.view(), "walker");
    EXPECT_EQ(me.me.nickname.text().view(), "walker");
    EXPECT_GT(me.me.serial, 0);
    EXPECT_EQ(me.me.points, 0);
    EXPECT_EQ(me.accountNumber.view(), "1");
    EXPECT_EQ(me.group, 1);
    EXPECT_EQ(me.channel, 1);
    EXPECT_EQ(me.channelName.view(), "자유-1");
    std::string http = "http://127.0.0.1:" + std::to_string(server_.ports().http);
    EXPECT_EQ(c.site().startPageBase.view(), http + "/start");
    EXPECT_EQ(c.site().shopBase.view(), http + "/shop?gamecode=11");
    EXPECT_GE(c.site().serverTime.year, 2024);

    // The owned items (none yet) and the news follow the log-in.
    MsgItemList items;
    ASSERT_TRUE(c.game().waitFor(items).has_value());
    EXPECT_EQ(items.mode, 0);
    EXPECT_EQ(items.items.size(), 0);
    MsgWhatsNew news;
    ASSERT_TRUE(c.game().waitFor(news).has_value());
    EXPECT_FALSE(news.text.empty());
}

TEST_F(ServerTest, MasterAssignsTheServerOfTheGroupOrTakesTurns) {
    startServer();
    struct Case {
        const char* id;
        int32_t group;
        int server;
    };
    // Group 2 lives on game server 2, group 1 on game server 1; -1 and an
    // unknown group take turns (this run's first turn is server 1).
    const Case cases[] = {{"g2", 2, 1}, {"g1", 1, 0}, {"any1", -1, 0}, {"any2", -1, 1}, {"unknown", 77, 0}};
    std::vector<std::unique_ptr<ScriptedClient>> clients;
    for (const Case& k : cases) {
        clients.push_back(loggedIn(k.id, k.group));
        EXPECT_EQ(clients.back()->server(), k.server) << k.id;
    }
    // A user of game server 2 starts in one of its channels.
    EXPECT_EQ(clients[0]->me().group, 2);
    EXPECT_EQ(clients[0]->me().channelName.view(), "초보-1");
}

TEST_F(ServerTest, SecondLoginOfAnAccountIsRefusedAndTheFirstStays) {
    startServer();
    auto first = loggedIn("twice");
    ScriptedClient second;
    EXPECT_FALSE(second.login(server_.ports(), "twice"));
    EXPECT_EQ(second.failure(), "log-in refused");
    EXPECT_EQ(second.refusal(), "이미 접속중인 아이디입니다. 잠시 후 다시 접속해 주세요.");
    EXPECT_TRUE(second.game().waitClosed());
    EXPECT_EQ(userList(first->game()), std::vector<std::string>{"twice"});
}

TEST_F(ServerTest, CookiesThatNameNobodyAreRefused) {
    startServer();
    const std::pair<std::string, std::string> cases[] = {
        {"id=walker", ""},                 // no DataCookie
        {"", "data"},                      // no AuthCookie
        {"id=", "data"},                   // empty id
        {"id=bad name", "data"},           // a space is not an id character
        {"id=abcdefghijklmnopqrst", "d"},  // 20 characters
    };
    for (const auto& [auth, data] : cases) {
        ScriptedClient c;
        EXPECT_FALSE(c.loginWithCookies(server_.ports(), auth, data)) << auth;
        EXPECT_EQ(c.refusal(), "인증 정보가 올바르지 않습니다. 다시 로그인 해 주세요.") << auth;
    }
    // Any other pair is an account of its own, the same one every time.
    ScriptedClient a, b;
    ASSERT_TRUE(a.loginWithCookies(server_.ports(), "portal-token-1", "portal-data-1")) << a.failure();
    std::string id(a.me().me.userId.view());
    EXPECT_EQ(id.size(), 13u);
    EXPECT_EQ(id[0], 'u');
    a.game().send(MsgLogout{});
    ASSERT_TRUE(a.game().waitClosed());
    ASSERT_TRUE(b.loginWithCookies(server_.ports(), "portal-token-1", "portal-data-1")) << b.failure();
    EXPECT_EQ(b.me().me.userId.view(), id);
}

TEST_F(ServerTest, NicknameFromTheCookieIsKept) {
    startServer();
    ScriptedClient c;
    ASSERT_TRUE(c.loginWithCookies(server_.ports(), "id=kim&nick=김탐정", "x")) << c.failure();
    EXPECT_EQ(c.me().me.nickname.text().view(), "김탐정");
}

TEST_F(ServerTest, MasterRefusalSwitchRefusesWithAText) {
    startServer({"--master-refuse"});
    ScriptedClient c;
    EXPECT_FALSE(c.login(server_.ports(), "refused"));
    EXPECT_EQ(c.failure(), "master refused");
    EXPECT_EQ(c.refusal(), "서버 점검중입니다. 잠시 후 다시 접속해 주세요.");
    EXPECT_TRUE(c.master().waitClosed());
}

TEST_F(ServerTest, RedirectSwitchSendsGameServerOneToGameServerTwo) {
    startServer({"--redirect"});
    ScriptedClient c;
    ASSERT_TRUE(c.login(server_.ports(), "redirected", 1)) << c.failure();
    EXPECT_TRUE(c.redirected());
    EXPECT_EQ(c.server(), 1);
    EXPECT_EQ(c.me().group, 2);  // the first channel of game server 2
}

TEST_F(ServerTest, VersionSwitchesChangeTheGreetings) {
    startServer({"--master-version", "181", "--game-version", "-1"});
    TestConnection master;
    ASSERT_TRUE(master.connect(server_.ports().master));
    MsgMasterHello hello;
    ASSERT_TRUE(master.waitFor(hello).has_value());
    EXPECT_EQ(hello.version, 181);
    TestConnection game;
    ASSERT_TRUE(game.connect(server_.ports().game[1]));
    MsgHello gameHello;
    ASSERT_TRUE(game.waitFor(gameHello).has_value());
    EXPECT_EQ(gameHello.version, -1);
}

TEST_F(ServerTest, AccountsAndPointsOutliveARestart) {
    startServer();
    std::string folder = server_.folder();
    {
        auto c = loggedIn("keeper");
        EXPECT_EQ(server_.command("points keeper 5000"), "ok points\n");
        MsgMyRecord record;
        ASSERT_TRUE(c->game().waitFor(record).has_value());
        EXPECT_EQ(record.points, 5000);
    }
    // A second server on the same database file, copied once the first has stopped.
    std::filesystem::path db = std::filesystem::path(folder) / "server.db";
    ASSERT_FALSE(scratchFolder().empty());
    const std::string copy = scratchFolder() + "/kept.db";
    EXPECT_EQ(server_.command("quit"), "ok quit\n");
    for (int i = 0; i < 250 && server_.running(); ++i) usleep(20000);
    ASSERT_FALSE(server_.running()) << "the server did not end after quit";
    ASSERT_TRUE(std::filesystem::copy_file(db, copy, std::filesystem::copy_options::overwrite_existing));
    server_.stop();
    startServer({"--db", copy});
    auto again = loggedIn("keeper");
    EXPECT_EQ(again->me().me.points, 5000);
    EXPECT_EQ(again->me().accountNumber.view(), "1");
}

TEST_F(ServerTest, StopsCleanlyOnSigterm) {
    startServer();
    auto c = loggedIn("stopper");
    EXPECT_EQ(server_.stop(), 0);
    EXPECT_TRUE(c->game().waitClosed());
    // A stop as soon as the ports line is out: the web pages' thread may not
    // have begun to serve yet, and the stop must still reach it.
    for (int i = 0; i < 10; ++i) {
        startServer();
        EXPECT_EQ(server_.stop(), 0) << "start " << i;
    }
}

}  // namespace
}  // namespace zembla::test
