// Channels: the list, entering on the same server, moving to the other game
// server with a ticket, every refusal, and the user search across servers.
#include <cstring>

#include "ServerFixture.h"

namespace zembla::test {
namespace {

constexpr const char* kLayout =
    "# two servers, a one-seat channel, one in maintenance, one for high levels\n"
    "group 1 1 1 50 자유\n"
    "group 2 2 1 50 원정\n"
    "group 3 1 11 50 고수\n"
    "channel 1 1 100\n"
    "channel 1 2 1\n"
    "channel 1 3 100 maintenance\n"
    "channel 2 1 100\n"
    "channel 3 1 100\n";

int16_t usersOf(const ChannelEntry& e) {
    int16_t v;
    std::memcpy(&v, e.data.bytes, 2);
    return v;
}
int16_t capacityOf(const ChannelEntry& e) {
    int16_t v;
    std::memcpy(&v, e.data.bytes + 2, 2);
    return v;
}

TEST_F(ServerTest, ChannelListNamesEveryGroupAndChannelWithItsCounts) {
    startWithChannels(kLayout);
    auto a = loggedIn("lister");
    ASSERT_TRUE(a->game().send(MsgChannelListRequest{}));
    MsgChannelList list;
    std::optional<Incoming> in = a->game().waitFor(list);
    ASSERT_TRUE(in.has_value());
    ASSERT_EQ(list.groups.size(), 3);
    ASSERT_EQ(list.channels.size(), 5);
    EXPECT_EQ(list.groups.at(1).groupId, 2);
    EXPECT_EQ(list.groups.at(1).name.text().view(), "원정");
    ChannelEntry first = list.channels.at(0), tiny = list.channels.at(1), closed = list.channels.at(2);
    EXPECT_EQ(first.groupId, 1);
    EXPECT_EQ(first.channel, 1);
    EXPECT_EQ(usersOf(first), 1);  // the lister himself
    EXPECT_EQ(capacityOf(first), 100);
    EXPECT_EQ(capacityOf(tiny), 1);
    EXPECT_EQ(closed.data.bytes[4], 1);  // maintenance draws the closed mark
    EXPECT_EQ(first.data.bytes[4], 0);
}

TEST_F(ServerTest, ChannelOnTheSameServerIsEnteredAndTheListsFollow) {
    startWithChannels(kLayout);
    auto stay = loggedIn("stay", 1);
    auto mover = loggedIn("mover", 1);
    MsgUserEnter entered;
    ASSERT_TRUE(stay->game().waitFor(entered).has_value());
    EXPECT_EQ(entered.user.userId.view(), "mover");

    MsgChannelEnterResult r = requestChannel(mover->game(), 1, 2);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.group, 1);
    EXPECT_EQ(r.channel, 2);
    EXPECT_EQ(r.channelName.view(), "자유-2");
    MsgMyRecord record;
    EXPECT_TRUE(mover->game().waitFor(record).has_value());

    MsgUserLeave left;
    ASSERT_TRUE(stay->game().waitFor(left).has_value());
    EXPECT_EQ(left.user.userId.view(), "mover");
    EXPECT_EQ(left.user.serial, mover->me().me.serial);
    EXPECT_EQ(userList(stay->game()), std::vector<std::string>{"stay"});
    EXPECT_EQ(userList(mover->game()), std::vector<std::string>{"mover"});
}

TEST_F(ServerTest, ChannelOnTheOtherServerMovesWithATicket) {
    startWithChannels(kLayout);
    auto there = loggedIn("there", 2);  // waits in 원정-1 on game server 2
    ASSERT_EQ(there->server(), 1);
    auto traveller = loggedIn("traveller", 1);
    ASSERT_EQ(traveller->server(), 0);

    MsgChannelMove move;
    ASSERT_TRUE(traveller->requestMove(2, 1, move));
    EXPECT_EQ(move.host.view(), "127.0.0.1");
    EXPECT_EQ(move.port, server_.ports().game[1]);
    int16_t serial = move.ticket.serial;
    EXPECT_GT(serial, 0);

    MsgChannelEnterResult result;
    ASSERT_TRUE(traveller->followMove(move, result)) << traveller->failure();
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(result.group, 2);
    EXPECT_EQ(result.channelName.view(), "원정-1");

    // The old server let him go; the new one knows him by the ticket's serial.
    MsgUserEnter entered;
    ASSERT_TRUE(there->game().waitFor(entered).has_value());
    EXPECT_EQ(entered.user.userId.view(), "traveller");
    EXPECT_EQ(entered.user.serial, serial);
    EXPECT_EQ(userList(traveller->game()), (std::vector<std::string>{"there", "traveller"}));

    // The user search from the other server finds him in the new lobby.
    auto searcher = loggedIn("searcher", 1);
    MsgFindUser find;
    find.search.setBytes("traveller");
    ASSERT_TRUE(searcher->game().send(find));
    MsgFindUserResult found;
    ASSERT_TRUE(searcher->game().waitFor(found).has_value());
    EXPECT_EQ(found.location.userId.view(), "traveller");
    EXPECT_EQ(found.location.place, 1);
    EXPECT_EQ(found.location.channelState, 0);
    EXPECT_EQ(found.location.channelName.text().view(), "원정-1");
    EXPECT_EQ(userList(searcher->game()), std::vector<std::string>{"searcher"});

    // A ticket is good once.
    TestConnection replay;
    ASSERT_TRUE(replay.connect(server_.ports().game[1]));
    MsgChannelEnter enter;
    enter.ticket = move.ticket;
    ASSERT_TRUE(replay.send(enter));
    MsgChannelEnterResult again;
    ASSERT_TRUE(replay.waitFor(again).has_value());
    EXPECT_EQ(again.result, -2);
}

TEST_F(ServerTest, EveryChannelRefusalIsReachable) {
    startWithChannels(kLayout);
    auto holder = loggedIn("holder", 1);
    ASSERT_EQ(requestChannel(holder->game(), 1, 2).result, 0);
    auto asker = loggedIn("asker", 1);
    struct Case {
        int32_t group, channel, result;
    };
    const Case cases[] = {
        {1, 2, -1},      // the one seat is taken
        {1, 9, -3},      // no such channel
        {9, 1, -3},      // no such group
        {1, 3, -5},      // maintenance
        {3, 1, -4},      // levels 11 to 50 only
        {70000, 1, -3},  // a group id beyond 16 bits names nothing
    };
    for (const Case& k : cases) {
        MsgChannelEnterResult r = requestChannel(asker->game(), k.group, k.channel);
        EXPECT_EQ(r.result, k.result) << k.group << "-" << k.channel;
    }
    // Refused entries leave the asker where he was.
    EXPECT_EQ(userList(asker->game()), std::vector<std::string>{"asker"});

    // With enough points the high channel opens.
    EXPECT_EQ(server_.command("points asker 1800"), "ok points\n");  // level 11
    EXPECT_EQ(requestChannel(asker->game(), 3, 1).result, 0);

    // A request while a move is under way: other refusal.
    MsgChannelMove move;
    ASSERT_TRUE(asker->requestMove(2, 1, move));
    EXPECT_EQ(requestChannel(asker->game(), 1, 1).result, -6);

    // A ticket nobody issued: bad user data.
    TestConnection forger;
    ASSERT_TRUE(forger.connect(server_.ports().game[1]));
    MsgChannelEnter forged;
    forged.ticket = move.ticket;
    forged.ticket.head.bytes[0] ^= 0xFF;
    ASSERT_TRUE(forger.send(forged));
    MsgChannelEnterResult r;
    ASSERT_TRUE(forger.waitFor(r).has_value());
    EXPECT_EQ(r.result, -2);
}

TEST_F(ServerTest, MoveIntoAChannelThatFilledMeanwhileIsRefusedOnArrival) {
    startWithChannels(
        "group 1 1 1 50 자유\ngroup 2 2 1 50 원정\nchannel 1 1 10\nchannel 2 1 1\nchannel 2 2 10\n");
    auto first = loggedIn("first", 1);
    MsgChannelMove move;
    ASSERT_TRUE(first->requestMove(2, 1, move));
    // Someone takes the one seat before he arrives.
    auto taker = loggedIn("taker", 2);
    ASSERT_EQ(taker->me().channel, 1);
    MsgChannelEnterResult r;
    ASSERT_TRUE(first->followMove(move, r));
    EXPECT_EQ(r.result, -1);
    // He is on the new server without a channel and may pick another.
    EXPECT_EQ(requestChannel(first->game(), 2, 2).result, 0);
}

TEST_F(ServerTest, FindUserAnswersForTheUnknownAndTheChoosing) {
    startServer();
    auto a = loggedIn("finder");
    MsgFindUser find;
    find.search.setBytes("nobody");
    ASSERT_TRUE(a->game().send(find));
    MsgFindUserResult r;
    ASSERT_TRUE(a->game().waitFor(r).has_value());
    EXPECT_TRUE(r.location.userId.empty());

    find.search.setBytes("finder");
    ASSERT_TRUE(a->game().send(find));
    ASSERT_TRUE(a->game().waitFor(r).has_value());
    EXPECT_EQ(r.location.userId.view(), "finder");
    EXPECT_EQ(r.location.nickname.view(), "finder");
    EXPECT_EQ(r.location.channelName.text().view(), "자유-1");
    EXPECT_EQ(r.location.place, 1);
}

}  // namespace
}  // namespace zembla::test
