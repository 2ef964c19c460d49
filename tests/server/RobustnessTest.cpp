// Garbage, half messages, broken checks, oversize bodies and abrupt
// disconnects at every step leave the server running and its lists right.
#include <random>

#include "ServerFixture.h"
#include "net/MessageHeader.h"

namespace zembla::test {
namespace {

// A sealed message as it would travel.
std::vector<uint8_t> sealedChat(const char* text) {
    MsgChat chat;
    chat.text = text;
    MessageWriter w;
    EXPECT_TRUE(buildMessage(chat, w));
    OutgoingSealer sealer;
    OutgoingSealer::Sealed s = sealer.seal(w.data(), w.length());
    return std::vector<uint8_t>(s.data(), s.data() + s.length());
}

TEST_F(ServerTest, BrokenClientsLeaveTheListsRight) {
    startServer();
    auto alpha = loggedIn("alpha", 1);

    // Logged in, then half a message and an abrupt close.
    {
        auto half = loggedIn("half", 1);
        MsgUserEnter entered;
        ASSERT_TRUE(alpha->game().waitFor(entered).has_value());
        std::vector<uint8_t> msg = sealedChat("잘린 메시지");
        ASSERT_TRUE(half->game().sendRaw(msg.data(), msg.size() / 2));
    }
    MsgUserLeave left;
    ASSERT_TRUE(alpha->game().waitFor(left).has_value());
    EXPECT_EQ(left.user.userId.view(), "half");

    // A body whose check word fails is dropped; the connection stays.
    auto checker = loggedIn("checker", 1);
    std::vector<uint8_t> bad = sealedChat("변조");
    bad.back() ^= 0x5A;
    ASSERT_TRUE(checker->game().sendRaw(bad.data(), bad.size()));
    EXPECT_EQ(userList(checker->game()), (std::vector<std::string>{"alpha", "checker"}));
    EXPECT_TRUE(roundTrip(alpha->game(), MsgChat::kSignal)) << "the altered chat was relayed";

    // A header announcing a body that can never fit: disconnected at once.
    {
        MessageHeader h{};
        h.tag[0] = 'Q';
        h.tag[1] = 'X';
        h.state = kStateScrambled;
        h.bodyLength = 1 << 20;
        TestConnection oversize;
        ASSERT_TRUE(oversize.connect(server_.ports().game[0]));
        ASSERT_TRUE(oversize.sendRaw(&h, sizeof h));
        EXPECT_TRUE(oversize.waitClosed());
        // The same from a logged-in user removes him from every list.
        auto big = loggedIn("big", 1);
        MsgUserEnter entered;
        ASSERT_TRUE(alpha->game().waitFor(entered).has_value());
        ASSERT_TRUE(big->game().sendRaw(&h, sizeof h));
        EXPECT_TRUE(big->game().waitClosed());
        ASSERT_TRUE(alpha->game().waitFor(left).has_value());
        EXPECT_EQ(left.user.userId.view(), "big");
    }

    // Random bytes at every port, and messages a connection may not send yet.
    std::mt19937 rng(7);
    for (uint16_t port : {server_.ports().master, server_.ports().game[0], server_.ports().game[1]}) {
        TestConnection junk;
        ASSERT_TRUE(junk.connect(port));
        std::vector<uint8_t> bytes(40000);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        junk.sendRaw(bytes.data(), bytes.size());
        MsgChat early;
        early.text = "로그인 전";
        junk.send(early);
        junk.send(MsgUserListRequest{});
    }
    EXPECT_TRUE(alpha->game().quietFor(MsgChat::kSignal, 300));

    // Closing at each step of the road.
    {
        TestConnection m;
        ASSERT_TRUE(m.connect(server_.ports().master));  // closed before the master log-in
    }
    {
        TestConnection g;
        ASSERT_TRUE(g.connect(server_.ports().game[0]));  // closed before the log-in
    }
    {
        // Closed right after asking for a move: he leaves the channel at once.
        auto moving = loggedIn("moving", 1);
        MsgUserEnter entered;
        ASSERT_TRUE(alpha->game().waitFor(entered).has_value());
        MsgChannelMove move;
        ASSERT_TRUE(moving->requestMove(2, 1, move));
    }
    ASSERT_TRUE(alpha->game().waitFor(left).has_value());
    EXPECT_EQ(left.user.userId.view(), "moving");

    // A fresh client sees exactly the users that are left.
    auto fresh = loggedIn("fresh", 1);
    EXPECT_EQ(userList(fresh->game()), (std::vector<std::string>{"alpha", "checker", "fresh"}));
    std::string status = server_.command("status");
    EXPECT_NE(status.find("channel 1-1 server=1 users=3: alpha checker fresh"), std::string::npos) << status;
    EXPECT_TRUE(server_.running());
}

}  // namespace
}  // namespace zembla::test
