// Rooms of a channel: create, join (and its refusals), members, leave with the
// master passing on, and a room that empties going away.
#include "ServerFixture.h"

namespace zembla::test {
namespace {

// A room that passes every creation check: two seats, 8 pictures, secret with password "1234". The
// creation-refusal test changes one field of it at a time, so each refusal there comes from that
// one field alone.
RoomInfo secretRoom() {
    RoomInfo r;
    r.title.set("숨은그림 고수방");
    r.maxPlayers = 2;
    r.pictures = 8;
    r.secret = 1;
    r.password.set("1234");
    r.timeLimit = 1;
    r.layout = 2;
    return r;
}

// Serial and id come from the client's own login record, so only `room` and `password` decide
// whether the server accepts or refuses.
MsgRoomJoin joinRequest(const ScriptedClient& c, int32_t room, const char* password) {
    MsgRoomJoin j;
    j.room = room;
    j.serial = c.me().me.serial;
    j.userId = c.me().me.userId;
    j.password = password;
    return j;
}

TEST_F(ServerTest, RoomsAreCreatedJoinedAndLeft) {
    startServer();
    auto master = loggedIn("host", 1);
    auto guest = loggedIn("guest", 1);
    auto third = loggedIn("third", 1);

    MsgRoomCreate create;
    create.room = secretRoom();
    // The master id is set to someone else's on purpose: the server fills it from the sender's own
    // login, as the "host" expected below shows.
    create.room.masterId.setBytes("someone-else");
    ASSERT_TRUE(master->game().send(create));
    MsgRoomCreated created;
    ASSERT_TRUE(master->game().waitFor(created).has_value());
    EXPECT_EQ(created.room.room, 1);
    EXPECT_EQ(created.room.players, 1);
    EXPECT_EQ(created.room.masterId.view(), "host");
    EXPECT_EQ(created.room.masterSerial, master->me().me.serial);
    EXPECT_TRUE(created.room.password.empty());  // never sent back out

    MsgRoomAdd added;
    // The guest stays in the lobby and hears of the new room. Its copy also carries no password,
    // though the room stays marked secret.
    ASSERT_TRUE(guest->game().waitFor(added).has_value());
    EXPECT_EQ(added.room.title.text().view(), "숨은그림 고수방");
    EXPECT_EQ(added.room.secret, 1);
    EXPECT_TRUE(added.room.password.empty());
    MsgUserUpdate moved;
    ASSERT_TRUE(guest->game().waitFor(moved).has_value());
    EXPECT_EQ(moved.user.userId.view(), "host");
    EXPECT_EQ(moved.user.place, 3);
    EXPECT_EQ(moved.user.room, 1);

    struct Refusal {
        int32_t room;
        const char* password;
        int32_t reason;
    };
    // Each case pairs a request with the reason expected back: room 7 does not exist, which gives
    // 2. A wrong password ("9999") or none on room 1 both give 6. Each reply is awaited before the
    // next request goes out, so replies cannot be matched to the wrong case.
    for (const Refusal& k : {Refusal{7, "", 2}, Refusal{1, "9999", 6}, Refusal{1, "", 6}}) {
        ASSERT_TRUE(guest->game().send(joinRequest(*guest, k.room, k.password)));
        MsgRoomJoinFailed failed;
        ASSERT_TRUE(guest->game().waitFor(failed).has_value());
        EXPECT_EQ(failed.reason, k.reason) << k.room << " " << k.password;
    }

    // With the right password the guest takes the second and last seat.
    ASSERT_TRUE(guest->game().send(joinRequest(*guest, 1, "1234")));
    MsgRoomJoined joined;
    ASSERT_TRUE(guest->game().waitFor(joined).has_value());
    EXPECT_EQ(joined.state.room.players, 2);
    EXPECT_EQ(joined.state.users[0].userId.view(), "host");
    EXPECT_EQ(joined.state.users[1].userId.view(), "guest");
    // The reply has a slot for every seat, and slots nobody sits in come back with an empty id.
    EXPECT_TRUE(joined.state.users[2].userId.empty());
    MsgPlayerEnter entered;
    ASSERT_TRUE(master->game().waitFor(entered).has_value());
    EXPECT_EQ(entered.user.userId.view(), "guest");
    MsgRoomUpdate update;
    // The third user, still in the lobby, only gets the new player count of room 1.
    ASSERT_TRUE(third->game().waitFor(update).has_value());
    EXPECT_EQ(update.players, 2);

    // Two seats: the third is refused as full.
    ASSERT_TRUE(third->game().send(joinRequest(*third, 1, "1234")));
    MsgRoomJoinFailed full;
    ASSERT_TRUE(third->game().waitFor(full).has_value());
    // The password is right here, so reason 4 can only come from both seats being taken.
    EXPECT_EQ(full.reason, 4);

    // Someone outside the room may ask for its members. Result 0 and the guest in slot 1 show the
    // request was answered.
    ASSERT_TRUE(third->game().send(MsgRoomInfoRequest{{}, 1}));
    MsgRoomMembers members;
    ASSERT_TRUE(third->game().waitFor(members).has_value());
    EXPECT_EQ(members.result, 0);
    EXPECT_EQ(members.users[1].userId.view(), "guest");

    // The master leaves: the guest is told and becomes master.
    MsgRoomLeave leave;
    leave.room = 1;
    ASSERT_TRUE(master->game().send(leave));
    MsgPlayerLeave gone;
    ASSERT_TRUE(guest->game().waitFor(gone).has_value());
    EXPECT_EQ(gone.userId.view(), "host");
    MsgRoomMaster newMaster;
    ASSERT_TRUE(guest->game().waitFor(newMaster).has_value());
    EXPECT_EQ(newMaster.userId.view(), "guest");
    // The `seat` field is checked against the new master's serial.
    EXPECT_EQ(newMaster.seat, guest->me().me.serial);

    // The last one vanishes: the room goes from every list.
    guest->game().close();
    MsgRoomRemove removed;
    ASSERT_TRUE(third->game().waitFor(removed).has_value());
    EXPECT_EQ(removed.room, 1);
    ASSERT_TRUE(third->game().send(MsgRoomListRequest{}));
    MsgRoomList rooms;
    ASSERT_TRUE(third->game().waitFor(rooms).has_value());
    EXPECT_EQ(rooms.rooms.size(), 0);
    // "host" stays listed because leaving the room returned him to the lobby. "guest" is gone
    // because his connection closed.
    EXPECT_EQ(userList(third->game()), (std::vector<std::string>{"host", "third"}));
}

TEST_F(ServerTest, RoomCreationRefusesBadRooms) {
    startServer();
    auto c = loggedIn("maker", 1);
    RoomInfo noTitle = secretRoom();
    noTitle.title = {};
    RoomInfo oddSize = secretRoom();
    // Each copy of the valid room breaks a single rule: no title, 5 seats, 7 pictures, or a secret
    // room without a password. All four get reason 1, so that reason does not tell which rule
    // failed.
    oddSize.maxPlayers = 5;
    RoomInfo oddPictures = secretRoom();
    oddPictures.pictures = 7;
    RoomInfo noPassword = secretRoom();
    noPassword.password = {};
    for (const RoomInfo& r : {noTitle, oddSize, oddPictures, noPassword}) {
        MsgRoomCreate create;
        create.room = r;
        ASSERT_TRUE(c->game().send(create));
        MsgRoomCreateFailed failed;
        ASSERT_TRUE(c->game().waitFor(failed).has_value());
        EXPECT_EQ(failed.reason, 1);
    }
}

// The invitation road over real connections: the window asks for the lobby's
// users, the invitation reaches the invitee with the inviter's record, and his
// refusal comes back.
TEST_F(ServerTest, InvitationReachesTheInviteeAndHisRefusalComesBack) {
    startServer();
    auto host = loggedIn("host", 1);
    auto guest = loggedIn("guest", 1);
    MsgRoomCreate create;
    create.room = secretRoom();
    // The room is made public by clearing both the secret flag and the password, so it is created
    // without a password check.
    create.room.secret = 0;
    create.room.password = {};
    ASSERT_TRUE(host->game().send(create));
    MsgRoomCreated created;
    ASSERT_TRUE(host->game().waitFor(created).has_value());

    MsgInviteWindow open;
    open.value = 1;
    ASSERT_TRUE(host->game().send(open));
    MsgUserList list;
    ASSERT_TRUE(host->game().waitFor(list).has_value());
    // Two entries, one for each user logged in to channel 1: the host and the guest.
    EXPECT_EQ(list.users.size(), 2);

    MsgInvite invite;
    invite.inviteeSerial = guest->me().me.serial;
    invite.inviteeId = guest->me().me.userId;
    invite.room = created.room.room;
    invite.text.set("한 판 해요");
    ASSERT_TRUE(host->game().send(invite));
    MsgInvite got;
    ASSERT_TRUE(guest->game().waitFor(got).has_value());
    EXPECT_EQ(got.inviter.userId.view(), "host");
    EXPECT_EQ(got.text.view(), "한 판 해요");

    MsgInviteRefused refusal;
    refusal.inviterSerial = got.inviter.serial;
    refusal.inviterId = got.inviter.userId;
    // A false refuser id is sent. The host sees "guest", so the server puts in the sender's own
    // id.
    refusal.refuserId.setBytes("someone-else");
    refusal.text.set("다음에요");
    ASSERT_TRUE(guest->game().send(refusal));
    MsgInviteRefused back;
    ASSERT_TRUE(host->game().waitFor(back).has_value());
    EXPECT_EQ(back.refuserId.view(), "guest");
    EXPECT_EQ(back.text.view(), "다음에요");
}

}  // namespace
}  // namespace zembla::test
