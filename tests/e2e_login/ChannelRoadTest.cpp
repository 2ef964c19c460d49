// Channel changes from the channel screen end to end: a move to the other
// game server and back with its ticket, the refusals, the user search and a
// server notice while choosing a channel.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "e2e_login/E2eFixture.h"

namespace zembla::e2e {
namespace {

// The report history holds this line.
bool holds(const ChatReportLog& history, std::string_view line) {
    // A line matches only when it is exactly equal, trailing newline included.
    for (const std::string& l : history.lines())
        if (l == line) return true;
    return false;
}

class ChannelRoad : public E2eFixture {
  protected:
    // What the lobby's channel button does: state 2 and the channel screen,
    // which asks for the channel list on entry.
    void toChannelScreen() {
        InProcessClient& c = *client;
        // The channel-list count is taken before the request, so the pump waits for a new list and
        // not one delivered earlier.
        const int lists = c.delivered(MsgChannelList::kSignal);
        // The state and screen are set directly, as the lobby's button does, before the list
        // request is sent on the current game slot.
        c.session().connectionState = ConnectionState::ChannelScreen;
        c.main().switchScreen(ScreenId::Channel);
        ASSERT_TRUE(sendMessage(c.sink(), c.session().gameSlot, MsgChannelListRequest{}));
        ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgChannelList::kSignal) > lists; }));
    }
    // The channel screen's enter button on another channel.
    void requestChannel(int32_t group, int32_t channel) {
        InProcessClient& c = *client;
        MsgChannelRequest request;
        request.group = group;
        request.channel = channel;
        // requestPending is raised as the enter button does, so the checks can see it return to 0.
        c.session().requestPending = 1;
        ASSERT_TRUE(sendMessage(c.sink(), c.session().gameSlot, request));
    }
    // Moves to a channel of the other game server and checks the road there.
    void moveTo(int32_t group, int32_t channel, int server, const char* name) {
        InProcessClient& c = *client;
        const int oldSlot = c.session().gameSlot;
        // Counting moves first lets the pump wait for this move. The failure message then shows
        // the state reached and the last message box.
        const int moves = c.delivered(MsgChannelMove::kSignal);
        ASSERT_NO_FATAL_FAILURE(toChannelScreen());
        ASSERT_NO_FATAL_FAILURE(requestChannel(group, channel));
        ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgChannelMove::kSignal) > moves; }));
        ASSERT_TRUE(c.pumpUntil([&] { return c.state() == ConnectionState::Lobby; }))
            << "state " << static_cast<int>(c.state())
            << (c.messageBoxes().empty() ? "" : ", " + c.messageBoxes().back());

        MsgChannelMove move;
        ASSERT_TRUE(c.lastDelivered(move));
        EXPECT_EQ(move.port, portOf(server));
        EXPECT_EQ(c.session().serverPort, portOf(server));
        EXPECT_NE(c.session().gameSlot, oldSlot);
        // The old slot must appear in the sink's closed list.
        EXPECT_NE(std::find(c.sink().closed.begin(), c.sink().closed.end(), oldSlot), c.sink().closed.end())
            << "the old game server's connection is closed";
        // MSG_CHANNEL_ENTER went to the new server with the ticket exactly as received.
        const RecordingSink::Sent* enter = c.sink().last(MsgChannelEnter::kSignal);
        ASSERT_NE(enter, nullptr);
        EXPECT_EQ(enter->slot, c.session().gameSlot);
        // The enter message's body must be exactly the ticket's bytes following the header.
        ASSERT_EQ(enter->bytes.size(), kHeaderSize + sizeof(ChannelTicket));
        EXPECT_EQ(std::memcmp(enter->bytes.data() + kHeaderSize, &move.ticket, sizeof(ChannelTicket)), 0);
        // The serial for the new server is the ticket's.
        EXPECT_EQ(c.session().localUser.serial, move.ticket.serial);
        EXPECT_EQ(c.session().channelName, name);
        EXPECT_EQ(c.session().channelGroupId, group);
        EXPECT_EQ(c.session().channelNumber, channel);
        EXPECT_EQ(c.session().requestPending, 0);
        EXPECT_EQ(c.session().channelMovePending, 0);
        EXPECT_EQ(c.session().currentScreen, ScreenId::Lobby);
        EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
    }
    // A server number of 1 picks the first game port, and any other number picks the second.
    int portOf(int which) const { return which == 1 ? server.ports().game[0] : server.ports().game[1]; }
};

// Gina moves to group 2 on server 2 and then back to group 1 on server 1. The server status lists
// her on each channel in turn, with one online user throughout. The three user-list requests are
// one for each lobby entry, and the last goes to the current slot.
TEST_F(ChannelRoad, MoveToTheOtherServerAndBackEntersWithTheTicket) {
    startServer();
    logIn("gina", 1);
    InProcessClient& c = *client;
    ASSERT_NO_FATAL_FAILURE(moveTo(2, 1, 2, "초보-1"));
    std::string status = serverStatus();
    EXPECT_NE(status.find("channel 2-1 server=2 users=1: gina"), std::string::npos) << status;

    ASSERT_NO_FATAL_FAILURE(moveTo(1, 2, 1, "자유-2"));
    status = serverStatus();
    EXPECT_NE(status.find("channel 1-2 server=1 users=1: gina"), std::string::npos) << status;
    EXPECT_NE(status.find("status online=1"), std::string::npos) << status;
    EXPECT_EQ(c.sink().count(MsgChannelEnter::kSignal), 2);
    // Each lobby entry asks for the lists again, on the server of the moment.
    EXPECT_EQ(c.sink().count(MsgUserListRequest::kSignal), 3);
    EXPECT_EQ(c.sink().last(MsgUserListRequest::kSignal)->slot, c.session().gameSlot);
    // The list the channel screen was given, labelled group name and number.
    EXPECT_GE(c.channel().count("add 자유-3"), 1);
    EXPECT_GE(c.channel().count("add 고수-1"), 1);
    EXPECT_FALSE(c.ended());
}

TEST_F(ChannelRoad, EachRefusalShowsItsTextAndKeepsTheChannelScreen) {
    // Builds a server with these groups and channels, one of them marked maintenance.
    startServerWithChannels(
        "group 1 1 1 50 자유\n"
        "group 2 1 11 50 고수\n"
        "group 3 1 1 50 점검\n"
        "channel 1 1 100\n"
        "channel 1 2 1\n"
        "channel 2 1 100\n"
        "channel 3 1 100 maintenance\n");
    // Someone fills the one place of 자유-2.
    auto occupant = scriptedUser("kate", 1);
    // Kate's entry must succeed first, so that liam's request for 1-2 meets the full channel.
    MsgChannelRequest fill;
    fill.group = 1;
    fill.channel = 2;
    ASSERT_TRUE(occupant->game().send(fill));
    MsgChannelEnterResult filled;
    ASSERT_TRUE(occupant->game().waitFor(filled).has_value());
    ASSERT_EQ(filled.result, 0);

    logIn("liam", 1);
    InProcessClient& c = *client;
    ASSERT_NO_FATAL_FAILURE(toChannelScreen());
    const struct {
        int32_t group, channel;
        const char* text;
    } cases[] = {
        {1, 2, "요청한 채널은 최대 수용인원을 초과하였습니다."},
        {2, 1, "입장 가능한 등급이 아닙니다"},
        {3, 1, "점검중인 채널이므로 입장할 수 없습니다."},
        {9, 9, "요청한 채널 번호가 올바르지 않습니다."},
    };
    // Each refusal adds exactly one box with its text and keeps the channel screen, the cleared
    // request and the old channel name "자유-1". Every refusal also closes the connecting display
    // once.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        const size_t shown = c.messageBoxes().size();
        ASSERT_NO_FATAL_FAILURE(requestChannel(k.group, k.channel));
        ASSERT_TRUE(c.pumpUntil([&] { return c.messageBoxes().size() > shown; }));
        EXPECT_EQ(c.messageBoxes().back(), k.text);
        EXPECT_EQ(c.messageBoxes().size(), shown + 1);
        EXPECT_EQ(c.state(), ConnectionState::ChannelScreen);
        EXPECT_EQ(c.session().requestPending, 0);
        EXPECT_EQ(c.session().channelName, "자유-1");
    }
    EXPECT_EQ(c.sink().connects.size(), 2u) << "no refusal opens a connection";
    EXPECT_EQ(c.channel().count("close connecting"), int(std::size(cases)));
    EXPECT_FALSE(c.ended());
}

// A search for Mona, who is in the lobby of 자유-1, names her place, and an unknown name gets the
// not-connected text. Each answer appears once in the channel screen and re-enables the search,
// with no message box.
TEST_F(ChannelRoad, FindUserAnswersForAUserInTheLobbyAndForAnUnknownOne) {
    startServer();
    auto other = scriptedUser("mona", 1);
    logIn("nick", 1);
    InProcessClient& c = *client;
    ASSERT_NO_FATAL_FAILURE(toChannelScreen());
    const struct {
        const char* search;
        const char* shown;
    } cases[] = {
        {"mona", "find [mona]님은 [자유-1]의 대기실에 있습니다."},
        {"nobody", "find 현재 서버에 접속하지 않았거나 존재하지 않는 사용자입니다."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.search);
        const int answers = c.delivered(MsgFindUserResult::kSignal);
        MsgFindUser find;
        find.search.set(k.search);
        ASSERT_TRUE(sendMessage(c.sink(), c.session().gameSlot, find));
        ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgFindUserResult::kSignal) > answers; }));
        EXPECT_EQ(c.channel().count(k.shown), 1);
    }
    EXPECT_EQ(c.channel().count("enable search"), 2);
    EXPECT_TRUE(c.messageBoxes().empty()) << c.messageBoxes().front();
}

// On the channel screen a kind-0 notice reaches only the report history, not the lobby chat, room
// pane or a box. After the switch to the lobby, the next notice also shows in lobby chat. The main
// and lobby screens read one shared history.
TEST_F(ChannelRoad, ServerNoticeLineWhileChoosingAChannelReachesOnlyTheReportLog) {
    startServer();
    logIn("olga", 1);
    InProcessClient& c = *client;
    ASSERT_NO_FATAL_FAILURE(toChannelScreen());
    EXPECT_EQ(server.command("notice 0 채널 점검 안내"), "ok notice 1\n");
    ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgNotice::kSignal) == 1; }));
    EXPECT_TRUE(holds(c.main().chatHistory(), "[서버 알림] 채널 점검 안내\n"));
    EXPECT_EQ(c.lobbyChat().find("채널 점검 안내"), std::string::npos);
    EXPECT_TRUE(c.room().pane.lines.empty());
    EXPECT_TRUE(c.messageBoxes().empty());

    // Back in the lobby of the same channel the same line shows in its pane.
    c.session().connectionState = ConnectionState::Lobby;
    c.main().switchScreen(ScreenId::Lobby);
    EXPECT_EQ(server.command("notice 0 다시 안내"), "ok notice 1\n");
    ASSERT_TRUE(c.pumpUntil([&] { return c.delivered(MsgNotice::kSignal) == 2; }));
    EXPECT_NE(c.lobbyChat().find("[서버 알림] 다시 안내\n"), std::string::npos);
    EXPECT_TRUE(holds(c.main().chatHistory(), "[서버 알림] 다시 안내\n"));
    EXPECT_TRUE(holds(c.lobby().chatHistory(), "[서버 알림] 다시 안내\n")) << "one history for the program";
}

}  // namespace
}  // namespace zembla::e2e
