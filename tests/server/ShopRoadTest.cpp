// The owned items at work over real connections: a channel one grade higher
// asks for a jump pass (MSG_ITEM_REQUIRED, then the grade refusal) and opens
// once one is bought and used in the shop; a super room asks for the super-room item, comes first
// in the room list and lets its master banish.
#include "ServerFixture.h"
#include "ShopBrowser.h"

namespace zembla::test {
namespace {

constexpr const char* kGrades =
    "group 1 1 1 50 자유\n"
    "group 3 2 11 50 중수\n"  // one grade above a beginner, on the other server
    "group 4 1 21 50 고수\n"  // two grades above
    "channel 1 1 100\n"
    "channel 3 1 100\n"
    "channel 4 1 100\n";

MsgChannelRequest channelRequest(int32_t group, int32_t channel) {
    MsgChannelRequest r;
    r.group = group;
    r.channel = channel;
    return r;
}

TEST_F(ServerTest, AChannelOneGradeHigherOpensWithAJumpPassOnce) {
    startWithChannels(kGrades);
    auto c = loggedIn("jumper", 1);
    EXPECT_EQ(requestChannel(c->game(), 4, 1).result, -4) << "two grades up";

    ASSERT_TRUE(c->game().send(channelRequest(3, 1)));
    MsgItemRequired required;
    ASSERT_TRUE(c->game().waitFor(required).has_value());
    EXPECT_EQ(required.mode, 2);
    EXPECT_EQ(required.itemCode, 201);
    EXPECT_GT(required.text.view().size(), 0u);
    MsgChannelEnterResult refused;  // for a client that only shows refusals
    ASSERT_TRUE(c->game().waitFor(refused).has_value());
    EXPECT_EQ(refused.result, -4);

    // Bought and used in the shop; the window's report lets him in.
    ShopBrowser shop(server_.ports().http, "jumper");
    ASSERT_EQ(shop.buy(201)->status, 200);
    auto used = shop.use(1);
    ASSERT_TRUE(used);
    EXPECT_NE(used->body.find("Status=_useitem_&type=1&Itemcode=201&Itemno=1"), std::string::npos)
        << used->body;
    MsgShopNotify report;
    report.itemNumber = 1;
    ASSERT_TRUE(c->game().send(report));
    MsgItemList list;
    ASSERT_TRUE(c->game().waitFor(list).has_value());
    MsgChannelMove move;
    ASSERT_TRUE(c->game().waitFor(move).has_value());
    MsgChannelEnterResult entered;
    ASSERT_TRUE(c->followMove(move, entered)) << c->failure();
    EXPECT_EQ(entered.result, 0);
    EXPECT_EQ(entered.group, 3);

    // The pass is spent: the next request asks for one again.
    ASSERT_TRUE(c->game().send(MsgShopNotify{}));
    ASSERT_TRUE(c->game().waitFor(list).has_value());
    ASSERT_EQ(list.items.size(), 1);
    EXPECT_EQ(list.items.at(0).usesMade, 1);
    ASSERT_TRUE(c->requestMove(1, 1, move));
    ASSERT_TRUE(c->followMove(move, entered)) << c->failure();
    ASSERT_TRUE(c->game().send(channelRequest(3, 1)));
    EXPECT_TRUE(c->game().waitFor(required).has_value());
}

RoomInfo room(const char* title, uint8_t super) {
    RoomInfo r;
    r.title.set(title);
    r.maxPlayers = 4;
    r.pictures = 6;
    r.layout = 2;
    r.superRoom = super;
    return r;
}

TEST_F(ServerTest, SuperRoomsNeedTheItemComeFirstAndLetTheirMasterBanish) {
    startServer();
    auto host = loggedIn("host", 1);
    auto plain = loggedIn("plain", 1);
    auto guest = loggedIn("guest", 1);

    MsgRoomCreate create;
    create.room = room("슈퍼방", 1);
    ASSERT_TRUE(host->game().send(create));
    MsgRoomCreateFailed failed;
    ASSERT_TRUE(host->game().waitFor(failed).has_value());
    EXPECT_EQ(failed.reason, 999);
    MsgItemRequired required;
    ASSERT_TRUE(host->game().waitFor(required).has_value());
    EXPECT_EQ(required.itemCode, 401);

    MsgRoomCreate normal;
    normal.room = room("보통방", 0);
    ASSERT_TRUE(plain->game().send(normal));
    MsgRoomCreated created;
    ASSERT_TRUE(plain->game().waitFor(created).has_value());

    ASSERT_EQ(ShopBrowser(server_.ports().http, "host").buy(401)->status, 200);
    ASSERT_TRUE(host->game().send(create));  // the bought item starts with the room
    ASSERT_TRUE(host->game().waitFor(created).has_value());
    EXPECT_EQ(created.room.superRoom, 1);
    const int32_t superRoom = created.room.room;

    ASSERT_TRUE(guest->game().send(MsgRoomListRequest{}));
    MsgRoomList list;
    ASSERT_TRUE(guest->game().waitFor(list).has_value());
    ASSERT_EQ(list.rooms.size(), 2);
    EXPECT_EQ(list.rooms.at(0).room, superRoom) << "the super room first";
    EXPECT_EQ(list.rooms.at(1).superRoom, 0);

    MsgRoomJoin join;
    join.room = superRoom;
    join.serial = guest->me().me.serial;
    join.userId = guest->me().me.userId;
    ASSERT_TRUE(guest->game().send(join));
    MsgRoomJoined joined;
    ASSERT_TRUE(guest->game().waitFor(joined).has_value());
    MsgForceBanish banish;
    banish.userId.setBytes("host");  // a guest may not banish the master
    ASSERT_TRUE(guest->game().send(banish));
    EXPECT_TRUE(roundTrip(guest->game(), MsgKicked::kSignal));
    banish.userId.setBytes("guest");
    ASSERT_TRUE(host->game().send(banish));
    MsgKicked kicked;
    EXPECT_TRUE(guest->game().waitFor(kicked).has_value());
    ASSERT_TRUE(guest->game().send(join));
    MsgRoomJoinFailed again;
    ASSERT_TRUE(guest->game().waitFor(again).has_value());
    EXPECT_EQ(again.reason, 20);
}

}  // namespace
}  // namespace zembla::test
