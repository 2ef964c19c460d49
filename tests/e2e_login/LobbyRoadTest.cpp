// Two users in the lobby of one channel end to end: the real client (typing
// into its chat line and find box as a person does) and a scripted user on
// its own connection. They see each other in the user list, chat, whisper
// each way, find each other, and the scripted user's channel changes take
// him out of the client's list and back.
//
// The second user is scripted, not a second client in this process: the
// socket table is one per process and each client's socket window takes it
// over (dropping the other's connections) when it starts.
#include <algorithm>
#include <string>
#include <vector>

#include "e2e_login/E2eFixture.h"
#include "lobby/LobbyCommands.h"

namespace zembla::e2e {
namespace {

class LobbyRoad : public E2eFixture {
  protected:
    static constexpr const char* kChannel = "자유-1";

    // mona (모나) logs in first, then the client as pete (피트); both land
    // in 자유-1 and each sees the other.
    void bothInTheLobby() {
        startServer();
        other = std::make_unique<testkit::ScriptedClient>();
        ASSERT_TRUE(other->loginWithCookies(server.ports(), "id=mona&nick=모나", "data", 1))
            << other->failure() << " " << other->refusal();
        InProcessClient::Launch launch;
        launch.masterPort = server.ports().master;
        launch.authCookie = "id=pete&nick=피트";
        launch.group = 1;
        ASSERT_NO_FATAL_FAILURE(startClientWith(launch));
        client->addTicker([this] { drainOther(); });
        ASSERT_TRUE(client->pumpUntil([&] { return client->state() == ConnectionState::Lobby; }))
            << (client->messageBoxes().empty() ? "" : client->messageBoxes().front());
        ASSERT_TRUE(client->pumpUntil([&] { return listed("mona") && listed("pete"); }))
            << client->lobby().users().users().size() << " listed";
        ASSERT_TRUE(client->pumpUntil([&] {
            return otherGot<MsgUserEnter>(
                [](const MsgUserEnter& m) { return m.user.userId.view() == "pete"; });
        })) << "mona hears of pete's arrival";
    }

    // What mona's connection received, kept as it arrived: reading a message
    // unscrambles it in place, so each look reads a copy.
    void drainOther() {
        // next() rounds its wait down to whole milliseconds: 2 ms polls once.
        while (std::optional<testkit::Incoming> in = other->game().next(2)) inbox.push_back(std::move(*in));
    }
    template <class M, class Pred>
    bool otherGot(Pred pred) {
        for (const testkit::Incoming& in : inbox) {
            M m;
            if (in.signal() == M::kSignal && testkit::Incoming(in).read(m) && pred(m)) return true;
        }
        return false;
    }
    template <class M>
    M otherLast() {
        M m;
        for (auto it = inbox.rbegin(); it != inbox.rend(); ++it)
            if (it->signal() == M::kSignal && testkit::Incoming(*it).read(m)) return m;
        ADD_FAILURE() << "mona never received signal " << M::kSignal;
        return m;
    }

    bool listed(std::string_view id) { return client->lobby().users().findById(id) != nullptr; }
    bool chatShows(const std::string& line) { return client->lobbyChat().find(line) != std::string::npos; }

    // Typed into a focused edit box through the input method, then Enter.
    void typeInto(CEditBox& box, const char* utf8) {
        box.setFocus();
        host.windows().textInput(utf8);
        // A long piece of input is taken on the loop's next round.
        ASSERT_TRUE(client->pumpUntil([&] { return box.text() == utf8; })) << box.text();
        host.windows().keyDown({kKeyReturn});
    }
    void say(const char* utf8) { typeInto(client->lobby().chatInput(), utf8); }

    // mona asks for a channel of her server and is let in.
    void otherEnters(int32_t group, int32_t channel) {
        MsgChannelRequest request;
        request.group = group;
        request.channel = channel;
        ASSERT_TRUE(other->game().send(request));
        ASSERT_TRUE(client->pumpUntil([&] {
            return otherGot<MsgChannelEnterResult>([](const MsgChannelEnterResult&) { return true; });
        }));
        EXPECT_EQ(otherLast<MsgChannelEnterResult>().result, 0);
        inbox.clear();
    }

    std::unique_ptr<testkit::ScriptedClient> other;
    std::vector<testkit::Incoming> inbox;
};

TEST_F(LobbyRoad, BothSeeEachOtherAndALobbyLineReachesBothPanes) {
    ASSERT_NO_FATAL_FAILURE(bothInTheLobby());
    InProcessClient& c = *client;
    const UserListEntry* mona = c.lobby().users().findById("mona");
    ASSERT_NE(mona, nullptr);
    EXPECT_EQ(mona->nickname.text().view(), "모나");
    EXPECT_EQ(mona->place, UserListStore::kInLobby);
    EXPECT_EQ(c.lobby().users().users().size(), 2u);
    EXPECT_EQ(c.lobby().users().findById("pete")->nickname.text().view(), "피트");

    // The client's line goes to the channel, mona included, and comes back
    // to its own pane in the said form.
    ASSERT_NO_FATAL_FAILURE(say("안녕하세요 모두"));
    EXPECT_EQ(c.lobby().chatInput().text(), "") << "Enter empties the line";
    ASSERT_TRUE(c.pumpUntil([&] { return chatShows("피트> 안녕하세요 모두\n"); })) << c.lobbyChat();
    ASSERT_TRUE(c.pumpUntil([&] {
        return otherGot<MsgChat>([](const MsgChat& m) {
            return m.senderId.view() == "pete" && m.text.view() == "안녕하세요 모두";
        });
    }));

    // mona's line shows under her nickname, and the chat history keeps her id
    // for a report.
    MsgChat line;
    line.senderId.set("mona");
    line.text.set("반가워요");
    ASSERT_TRUE(other->game().send(line));
    ASSERT_TRUE(c.pumpUntil([&] { return chatShows("모나> 반가워요\n"); })) << c.lobbyChat();
    const auto& history = c.lobby().chatHistory().lines();
    EXPECT_NE(std::find(history.begin(), history.end(), "ID : mona(모나)> 반가워요\n"), history.end());
    EXPECT_EQ(c.delivered(MsgChat::kSignal), 2);
    EXPECT_TRUE(c.messageBoxes().empty());
}

TEST_F(LobbyRoad, WhispersGoEachWayAndOneToAnUnknownNicknameGetsTheRefusalLine) {
    ASSERT_NO_FATAL_FAILURE(bothInTheLobby());
    InProcessClient& c = *client;
    const int32_t monaSerial = c.lobby().users().findById("mona")->serial;

    ASSERT_NO_FATAL_FAILURE(say("/w 모나 몰래 할 말"));
    EXPECT_TRUE(chatShows("(귓말) /w 모나 몰래 할 말\n")) << "the sent whisper shows at once";
    ASSERT_TRUE(c.pumpUntil([&] {
        return otherGot<MsgWhisper>([](const MsgWhisper& m) { return m.text.view() == "몰래 할 말"; });
    }));
    const MsgWhisper heard = otherLast<MsgWhisper>();
    EXPECT_EQ(heard.senderId.view(), "pete");
    EXPECT_EQ(heard.senderNickname.text().view(), "피트");
    EXPECT_EQ(heard.receiverNickname.text().view(), "모나");
    EXPECT_EQ(heard.receiverSerial, monaSerial) << "the client names the receiver from its list";

    // mona answers by nickname alone.
    MsgWhisper answer;
    answer.senderId.set("mona");
    answer.senderNickname.set("모나");
    answer.receiverNickname.set("피트");
    answer.text.set("알았어요");
    ASSERT_TRUE(other->game().send(answer));
    ASSERT_TRUE(c.pumpUntil([&] { return chatShows("[귓말:모나] 알았어요\n"); })) << c.lobbyChat();
    EXPECT_EQ(c.delivered(MsgWhisper::kSignal), 1);
    const auto& history = c.lobby().chatHistory().lines();
    EXPECT_NE(std::find(history.begin(), history.end(), "귓말: ID : mona(모나)> 알았어요\n"), history.end());

    // The Korean command form to a nickname nobody has: the server says so.
    ASSERT_NO_FATAL_FAILURE(say("/ㅈ 아무개 거기 있어요?"));
    ASSERT_TRUE(c.pumpUntil([&] { return chatShows("[서버 알림] [아무개]님은 현재 접속중이 아닙니다.\n"); }))
        << c.lobbyChat();
    EXPECT_FALSE(otherGot<MsgWhisper>([](const MsgWhisper& m) { return m.text.view() == "거기 있어요?"; }));
    EXPECT_TRUE(c.messageBoxes().empty());
}

TEST_F(LobbyRoad, EachFindsTheOther) {
    ASSERT_NO_FATAL_FAILURE(bothInTheLobby());
    InProcessClient& c = *client;

    // The client's find box looks in this channel's list and selects her.
    ASSERT_NO_FATAL_FAILURE(typeInto(c.lobby().findBox(), "모나"));
    ASSERT_EQ(c.lobbyHost().findResults.size(), 1u);
    EXPECT_EQ(c.lobbyHost().findResults[0], "[모나]님은 대기실에 있습니다");
    EXPECT_EQ(c.lobby().users().selectedId(), "mona");
    EXPECT_EQ(c.lobby().findBox().text(), "") << "the box empties after a search";
    ASSERT_NO_FATAL_FAILURE(typeInto(c.lobby().findBox(), "아무개"));
    ASSERT_EQ(c.lobbyHost().findResults.size(), 2u);
    EXPECT_EQ(c.lobbyHost().findResults[1], LobbyCommands::kNotInChannel);

    // mona asks the server for pete's id.
    MsgFindUser find;
    find.search.set("pete");
    ASSERT_TRUE(other->game().send(find));
    ASSERT_TRUE(c.pumpUntil(
        [&] { return otherGot<MsgFindUserResult>([](const MsgFindUserResult&) { return true; }); }));
    const UserLocation where = otherLast<MsgFindUserResult>().location;
    EXPECT_EQ(where.userId.view(), "pete");
    EXPECT_EQ(where.nickname.text().view(), "피트");
    EXPECT_EQ(where.channelName.text().view(), kChannel);
    EXPECT_EQ(where.place, 1) << "in the lobby";
    EXPECT_TRUE(c.messageBoxes().empty());
}

TEST_F(LobbyRoad, OtherUserChangingChannelLeavesTheListAndHisSelectionAndComesBack) {
    ASSERT_NO_FATAL_FAILURE(bothInTheLobby());
    InProcessClient& c = *client;
    ASSERT_NO_FATAL_FAILURE(typeInto(c.lobby().findBox(), "모나"));
    ASSERT_EQ(c.lobby().users().selectedId(), "mona");

    ASSERT_NO_FATAL_FAILURE(otherEnters(1, 2));
    ASSERT_TRUE(c.pumpUntil([&] { return !listed("mona"); }));
    EXPECT_EQ(c.delivered(MsgUserLeave::kSignal), 1);
    EXPECT_TRUE(listed("pete"));
    EXPECT_EQ(c.lobby().users().users().size(), 1u);
    EXPECT_EQ(c.lobby().users().selectedId(), "") << "the selection goes with her";

    // Her lobby chat now stays in her channel: her own echo proves the
    // server handled it, the client's echo that nothing for it came before.
    MsgChat away;
    away.senderId.set("mona");
    away.text.set("여기는 자유-2");
    ASSERT_TRUE(other->game().send(away));
    ASSERT_TRUE(c.pumpUntil([&] {
        return otherGot<MsgChat>([](const MsgChat& m) { return m.text.view() == "여기는 자유-2"; });
    }));
    ASSERT_NO_FATAL_FAILURE(say("모나 어디 갔지"));
    ASSERT_TRUE(c.pumpUntil([&] { return chatShows("피트> 모나 어디 갔지\n"); }));
    EXPECT_FALSE(chatShows("여기는 자유-2"));

    // Back in 자유-1 she is listed again.
    ASSERT_NO_FATAL_FAILURE(otherEnters(1, 1));
    ASSERT_TRUE(c.pumpUntil([&] { return listed("mona"); }));
    EXPECT_EQ(c.delivered(MsgUserEnter::kSignal), 1);
    EXPECT_EQ(c.lobby().users().users().size(), 2u);

    // A move to a channel of the other game server takes her out again.
    MsgChannelMove move;
    ASSERT_TRUE(other->requestMove(2, 1, move)) << other->failure();
    MsgChannelEnterResult entered;
    ASSERT_TRUE(other->followMove(move, entered)) << other->failure();
    EXPECT_EQ(entered.result, 0);
    ASSERT_TRUE(c.pumpUntil([&] { return !listed("mona"); }));
    EXPECT_EQ(c.delivered(MsgUserLeave::kSignal), 2);
    EXPECT_EQ(c.lobby().users().users().size(), 1u);
    const std::string status = serverStatus();
    EXPECT_NE(status.find("channel 1-1 server=1 users=1: pete"), std::string::npos) << status;
    EXPECT_NE(status.find("channel 2-1 server=2 users=1: mona"), std::string::npos) << status;
    EXPECT_EQ(c.state(), ConnectionState::Lobby);
    EXPECT_TRUE(c.messageBoxes().empty());
}

}  // namespace
}  // namespace zembla::e2e
