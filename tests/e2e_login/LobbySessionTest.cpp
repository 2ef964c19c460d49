// A logged-in session in the lobby end to end: the keep-alive on the window
// timer's clock, and the ways the session ends (closing from the lobby, the
// server's forced quit).
#include <cstring>

#include "e2e_login/E2eFixture.h"

namespace zembla::e2e {
namespace {

using LobbySession = E2eFixture;

TEST_F(LobbySession, KeepAliveGoesOutAfterItsPeriodAndTheServerSeesIt) {
    startServer();
    logIn("pete", 1);
    InProcessClient& c = *client;
    const std::string received = ": signal 104,";  // the server's log of a message received

    c.advanceClock(CClientDlg::kKeepAliveMs - 1);
    EXPECT_EQ(c.sink().count(MsgKeepalive::kSignal), 0) << "not before its period";
    c.advanceClock(1);
    ASSERT_EQ(c.sink().count(MsgKeepalive::kSignal), 1);
    EXPECT_EQ(c.sink().last(MsgKeepalive::kSignal)->slot, c.session().gameSlot);
    EXPECT_TRUE(serverLogShows(received));

    c.advanceClock(CClientDlg::kKeepAliveMs);
    EXPECT_EQ(c.sink().count(MsgKeepalive::kSignal), 2);
    EXPECT_TRUE(serverLogShows(received, 2));
    // The server keeps the session; the client stays in the lobby.
    EXPECT_NE(serverStatus().find("users=1: pete"), std::string::npos);
    EXPECT_EQ(c.state(), ConnectionState::Lobby);
    EXPECT_FALSE(c.ended());
    EXPECT_TRUE(c.messageBoxes().empty());
}

TEST_F(LobbySession, ClosingFromTheLobbySendsTheFarewellAndEndsWhenTheServerCloses) {
    startServer();
    logIn("quin", 1);
    InProcessClient& c = *client;
    c.main().OnCancel();
    EXPECT_TRUE(c.main().closing());
    EXPECT_FALSE(c.main().isVisible());
    EXPECT_TRUE(c.main().closingWindow().exists());

    const RecordingSink::Sent* bye = c.sink().last(MsgLogout::kSignal);
    ASSERT_NE(bye, nullptr);
    EXPECT_EQ(bye->slot, c.session().gameSlot);
    ASSERT_EQ(bye->bytes.size(), kHeaderSize + 24);
    int32_t serial = 0;
    std::memcpy(&serial, bye->bytes.data() + kHeaderSize, sizeof serial);
    EXPECT_EQ(serial, c.session().localUser.serial);
    EXPECT_STREQ(reinterpret_cast<const char*>(bye->bytes.data() + kHeaderSize + 4), "quin");

    // The client waits for the server to close (its closing window's own
    // limit runs on the test clock, which stands still).
    ASSERT_TRUE(clientEnds());
    EXPECT_TRUE(serverLogShows("game 1: quin left (logout)"));
    EXPECT_TRUE(c.messageBoxes().empty()) << "a close while closing is not a lost connection";
    EXPECT_NE(serverStatus().find("status online=0"), std::string::npos);
}

TEST_F(LobbySession, ForcedQuitFromTheServerEndsTheClientWithoutAsking) {
    startServer();
    logIn("rita", 1);
    InProcessClient& c = *client;
    EXPECT_EQ(server.command("forcequit rita"), "ok forcequit 1\n");
    ASSERT_TRUE(clientEnds());
    EXPECT_EQ(c.delivered(MsgForceQuit::kSignal), 1);
    EXPECT_TRUE(c.main().switchingGame()) << "no exit banner is asked for";
    EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
}

}  // namespace
}  // namespace zembla::e2e
