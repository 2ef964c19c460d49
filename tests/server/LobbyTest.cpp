// The lobby: who is there, chat and whispers, profiles, and the operator's
// announcements.
#include "ServerFixture.h"

namespace zembla::test {
namespace {

// Two users of group 1 see each other arrive and leave. A user of group 2 never appears in their
// list.
TEST_F(ServerTest, LobbyUserListFollowsEntriesAndLeaves) {
    startServer();
    auto a = loggedIn("alpha", 1);
    EXPECT_EQ(userList(a->game()), std::vector<std::string>{"alpha"});
    auto b = loggedIn("bravo", 1);
    MsgUserEnter entered;
    ASSERT_TRUE(a->game().waitFor(entered).has_value());
    EXPECT_EQ(entered.user.userId.view(), "bravo");
    EXPECT_EQ(entered.user.serial, b->me().me.serial);
    // The entry notice carries the newcomer's own serial, as his log-in reported it.
    EXPECT_EQ(entered.user.place, 1);
    EXPECT_EQ(userList(b->game()), (std::vector<std::string>{"alpha", "bravo"}));

    MsgLogout logout;
    logout.serial = b->me().me.serial;
    logout.userId = b->me().me.userId;
    ASSERT_TRUE(b->game().send(logout));
    // The server closes bravo's connection after the logout. Alpha's leave notice is awaited only
    // after that.
    EXPECT_TRUE(b->game().waitClosed());
    MsgUserLeave left;
    ASSERT_TRUE(a->game().waitFor(left).has_value());
    EXPECT_EQ(left.user.userId.view(), "bravo");
    EXPECT_EQ(userList(a->game()), std::vector<std::string>{"alpha"});

    // Users of another channel are not in the list.
    auto c = loggedIn("charlie", 2);
    EXPECT_EQ(userList(a->game()), std::vector<std::string>{"alpha"});
    ASSERT_TRUE(a->game().send(MsgRoomListRequest{}));
    MsgRoomList rooms;
    ASSERT_TRUE(a->game().waitFor(rooms).has_value());
    // Nobody has opened a room yet, so the list in alpha's channel is empty.
    EXPECT_EQ(rooms.rooms.size(), 0);
}

// Chat goes to every lobby user of the channel, the sender included, and never to another group's
// lobby.
TEST_F(ServerTest, ChatIsEchoedToTheWholeLobbyUnderTheSendersId) {
    startServer();
    auto a = loggedIn("talker", 1);
    auto b = loggedIn("listener", 1);
    auto elsewhere = loggedIn("elsewhere", 2);
    MsgChat chat;
    // The forged sender id must be replaced by the sender's own id in every echo.
    chat.senderId.setBytes("impostor");  // the server names the sender itself
    chat.text = "안녕하세요";
    ASSERT_TRUE(a->game().send(chat));
    for (ScriptedClient* c : {a.get(), b.get()}) {
        MsgChat got;
        ASSERT_TRUE(c->game().waitFor(got).has_value());
        EXPECT_EQ(got.senderId.view(), "talker");
        EXPECT_EQ(got.text.view(), "안녕하세요");
    }
    // roundTrip passes only when no message with this signal came back before its reply, which
    // catches a stray chat without waiting on a timeout.
    EXPECT_TRUE(roundTrip(elsewhere->game(), MsgChat::kSignal)) << "another channel's chat arrived";
}

// A whisper addressed by nickname crosses game servers. Refusal mode 1 turns it into a notice to
// the sender, and an unknown nickname yields a different notice.
TEST_F(ServerTest, WhispersAreRelayedRefusedOrReportedMissing) {
    startServer();
    auto from = loggedIn("sender", 1);
    auto to = loggedIn("receiver", 2);  // on the other game server
    MsgWhisper w;
    w.senderId = from->me().me.userId;
    w.senderNickname = from->me().me.nickname;
    w.receiverSerial = -1;
    w.receiverNickname.setBytes("receiver");
    w.text = "비밀 이야기";
    ASSERT_TRUE(from->game().send(w));
    MsgWhisper got;
    ASSERT_TRUE(to->game().waitFor(got).has_value());
    EXPECT_EQ(got.senderId.view(), "sender");
    EXPECT_EQ(got.senderNickname.view(), "sender");
    EXPECT_EQ(got.text.view(), "비밀 이야기");
    // The receiver serial is filled in by the server, since the sender sent -1.
    EXPECT_EQ(got.receiverSerial, to->me().me.serial);

    MsgWhisperRefusalMode refuse;
    refuse.value = 1;
    ASSERT_TRUE(to->game().send(refuse));
    // Without this round trip, the next whisper could reach the server before the refusal mode has
    // been applied.
    ASSERT_TRUE(roundTrip(to->game(), MsgWhisper::kSignal));  // the mode is applied before the next whisper
    ASSERT_TRUE(from->game().send(w));
    MsgNotice notice;
    ASSERT_TRUE(from->game().waitFor(notice).has_value());
    EXPECT_EQ(notice.kind, 0);
    EXPECT_EQ(notice.text.view(), "[receiver]님은 <귓말 거부>중입니다.");
    EXPECT_TRUE(roundTrip(to->game(), MsgWhisper::kSignal)) << "a refused whisper arrived";

    // The same whisper is reused with only the receiver changed, to a nickname nobody has.
    w.receiverNickname.setBytes("ghost");
    ASSERT_TRUE(from->game().send(w));
    ASSERT_TRUE(from->game().waitFor(notice).has_value());
    EXPECT_EQ(notice.text.view(), "[ghost]님은 현재 접속중이 아닙니다.");
}

// Profiles are asked for an online user, a user whose points were set before he went offline, and
// an unknown id, which comes back with an empty id and 0 points.
TEST_F(ServerTest, ProfileOfOnlineOfflineAndUnknownUsers) {
    startServer();
    auto a = loggedIn("asker");
    {
        auto gone = loggedIn("offline");
        EXPECT_EQ(server_.command("points offline 777"), "ok points\n");
    }
    // Leaving the block closes offline's connection. The status must drop him before the profile
    // is asked, so the case really concerns a user who is not online.
    ASSERT_TRUE(statusUntil(" offline", false)) << "the closed connection is still online";
    struct Case {
        const char* id;
        const char* expectId;
        int points;
    };
    const Case cases[] = {{"asker", "asker", 0}, {"offline", "offline", 777}, {"nobody", "", 0}};
    for (const Case& k : cases) {
        MsgProfileRequest req;
        req.userId.setBytes(k.id);
        ASSERT_TRUE(a->game().send(req));
        MsgProfile p;
        ASSERT_TRUE(a->game().waitFor(p).has_value());
        EXPECT_EQ(p.user.userId.view(), k.expectId);
        EXPECT_EQ(p.user.points, k.points) << k.id;
    }
}

TEST_F(ServerTest, OperatorCommandsReachEveryUser) {
    startServer();
    auto a = loggedIn("one", 1);
    auto b = loggedIn("two", 2);
    // Each reply counts the users it reached: two users online, so every broadcast answers 2.
    EXPECT_EQ(server_.command("notice 0 점검 안내"), "ok notice 2\n");
    // The doubled backslash puts a backslash and an n into the command text. The server turns that
    // pair into a line break and, with no kind given, sends kind 10.
    EXPECT_EQ(server_.command("notice 점검 안내\\n내일 오전 6시"), "ok notice 2\n");
    EXPECT_EQ(server_.command("event 2 이벤트 시작"), "ok event 2\n");
    EXPECT_EQ(server_.command("event 4"), "ok event 2\n");
    EXPECT_EQ(server_.command("whatsnew 새 소식\\n둘째 줄"), "ok whatsnew 2\n");
    // Both users receive the five announcements in the order the commands were given.
    for (ScriptedClient* c : {a.get(), b.get()}) {
        MsgNotice n;
        ASSERT_TRUE(c->game().waitFor(n).has_value());
        EXPECT_EQ(n.kind, 0);
        EXPECT_EQ(n.text.view(), "점검 안내");
        ASSERT_TRUE(c->game().waitFor(n).has_value());
        EXPECT_EQ(n.kind, 10);  // without a kind: the notice dialog, a line break for each backslash and n
        EXPECT_EQ(n.text.view(), "점검 안내\n내일 오전 6시");
        MsgEvent e;
        ASSERT_TRUE(c->game().waitFor(e).has_value());
        EXPECT_EQ(e.kind, 2);
        EXPECT_EQ(e.text.view(), "이벤트 시작");
        ASSERT_TRUE(c->game().waitFor(e).has_value());
        EXPECT_EQ(e.kind, 4);
        EXPECT_EQ(e.text.view(), "");
        MsgWhatsNew w;
        ASSERT_TRUE(c->game().waitFor(w).has_value());
        EXPECT_EQ(w.text.view(), "새 소식\n둘째 줄");
    }
    // forcequit reaches one user. After it, the status shows one online and lists only "one" in
    // channel 1-1.
    EXPECT_EQ(server_.command("forcequit two"), "ok forcequit 1\n");
    MsgForceQuit quit;
    ASSERT_TRUE(b->game().waitFor(quit).has_value());
    EXPECT_TRUE(b->game().waitClosed());
    EXPECT_EQ(server_.command("points nobody 5"), "error no such user\n");
    EXPECT_EQ(server_.command("frobnicate"), "error unknown or incomplete command (help lists them)\n");
    std::string status = server_.command("status");
    EXPECT_NE(status.find("status online=1"), std::string::npos) << status;
    EXPECT_NE(status.find("channel 1-1 server=1 users=1: one"), std::string::npos) << status;
}

TEST_F(ServerTest, ResidentsAreListedAndFoundAndTheOperatorSetsACharacter) {
    // Six residents are started from seed 1, so the same residents with the same ids appear on
    // every run.
    startServer({"--residents", "6", "--seed", "1"});
    auto me = loggedIn("newcomer", 1);
    std::vector<std::string> ids = userList(me->game());
    // Three live on game server 1; the beginners among them share the first channel.
    EXPECT_GE(ids.size(), 2u);
    EXPECT_TRUE(std::find(ids.begin(), ids.end(), "haneul77") != ids.end());

    MsgFindUser find;
    find.search.setBytes("byeolbit");  // lives on game server 2
    ASSERT_TRUE(me->game().send(find));
    MsgFindUserResult found;
    ASSERT_TRUE(me->game().waitFor(found).has_value());
    EXPECT_EQ(found.location.userId.view(), "byeolbit");
    // A resident on the other game server is still found, with channel state 0.
    EXPECT_EQ(found.location.channelState, 0);

    EXPECT_EQ(server_.command("character newcomer 72"), "ok character\n");
    MsgCharacterChanged changed;
    ASSERT_TRUE(me->game().waitFor(changed).has_value());
    EXPECT_EQ(changed.character, 72);
    // 72 is accepted and 73 refused, the same bound as a resident's character below 73.
    EXPECT_EQ(server_.command("character newcomer 73"), "error no such user or character\n");
}

}  // namespace
}  // namespace zembla::test
