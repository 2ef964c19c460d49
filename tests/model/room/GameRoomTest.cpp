/*
 * Tests drive GameRoom through entering a room from a server body, players arriving and leaving,
 * master and team changes, and the start, settings and leave requests. Each check reads back the
 * SeatTable, RoomInfo or RoomOptions it keeps. Server seats are remapped so that the local user
 * sits at table index 0 and the others follow in server seat order, so most tests call enter with
 * joinedBody first. Each request helper returns an empty optional whenever its rule forbids
 * asking. SettingsBoard's pixel-to-cell mapping and RoomOptions' display texts are checked on
 * their own.
 */
#include <gtest/gtest.h>

#include "model/room/GameRoom.h"
#include "model/room/SettingsBoard.h"

namespace zembla {
namespace {

// Builds a user whose nickname is "nick-" followed by the id; the serial defaults to 0 unless a
// test needs one.
UserInfo user(const char* id, int32_t serial = 0) {
    UserInfo u;
    u.userId.set(id);
    u.nickname.set(std::string("nick-") + id);
    u.serial = serial;
    return u;
}

// Room 7 with the master "host" on seat 0, me on seat 2, "guest" on seat 4.
RoomState joinedBody() {
    RoomState s;
    s.room.room = 7;
    s.room.masterId.set("host");
    s.room.players = 3;
    s.room.maxPlayers = 6;
    s.room.pictures = 8;
    s.users[0] = user("host");
    s.users[2] = user("me", 42);
    s.users[4] = user("guest");
    s.seats[4].team = 2;
    s.seats[4].downloaded = 5;
    s.seats[4].items[1] = 9;
    return s;
}

// With my server seat 2, the host at server seat 0 lands on table index 1 and the guest at server
// seat 4 stays on table index 4. The body's downloaded and items values reappear as picturesReady
// and itemSlots on that table entry.
TEST(GameRoom, EnteringPutsMeFirstAndTheOthersInSeatOrder) {
    GameRoom room;
    UserInfo me = user("me", 42);
    me.points = 1234;  // my own copy wins over the body's
    ASSERT_TRUE(room.enter(joinedBody(), me));
    const SeatTable& seats = room.seats();
    EXPECT_EQ(seats.mySeat(), 2);
    EXPECT_EQ(seats.me().user.points, 1234);
    EXPECT_EQ(seats.findById("host"), 1);
    EXPECT_EQ(seats.findById("guest"), 4);
    // A table entry remembers its server seat, so index 4 still reports seat 4.
    EXPECT_EQ(seats[4].seat, 4);
    EXPECT_EQ(seats[4].team, 2);
    EXPECT_EQ(seats[4].picturesReady, 5);
    EXPECT_EQ(seats[4].itemSlots[1], 9);
    // masterIndex is a table index, not a server seat: the host at seat 0 gives 1.
    EXPECT_EQ(seats.masterIndex(), 1);
    EXPECT_FALSE(seats.iAmMaster());
    EXPECT_EQ(room.options().pictures, 8);
}

TEST(GameRoom, EnteringIsRefusedWithoutBothTheMasterAndMe) {
    UserInfo me = user("me", 42);
    RoomState noMaster = joinedBody();
    noMaster.room.masterId.set("gone");
    RoomState noMe = joinedBody();
    noMe.users[2] = UserInfo{};
    RoomState meMaster = joinedBody();
    meMaster.room.masterId.set("me");
    for (const RoomState* body : {&noMaster, &noMe, &meMaster}) {
        GameRoom room;
        EXPECT_FALSE(room.enter(*body, me));
        EXPECT_EQ(room.info().room, 0);
    }
    // The leave message carries my serial (42) in its seat field, not my seat number.
    MsgRoomLeave leave = GameRoom::leaveRequestFor(7, me);
    EXPECT_EQ(leave.room, 7);
    EXPECT_EQ(leave.seat, 42);
    EXPECT_TRUE(leave.userId.sameBytes("me"));
}

TEST(GameRoom, MaximumIsClampedToTwoToSix) {
    // A sent maximum of 0 or 1 is raised to 2, 9 is lowered to 6, and 4 is kept as sent.
    for (auto [sent, kept] : {std::pair{0, 2}, {1, 2}, {4, 4}, {9, 6}}) {
        RoomState body = joinedBody();
        body.room.maxPlayers = static_cast<int16_t>(sent);
        GameRoom room;
        ASSERT_TRUE(room.enter(body, user("me")));
        EXPECT_EQ(room.info().maxPlayers, kept);
    }
}

TEST(GameRoom, PlayersEnterTheFirstFreeSeatBelowTheMaximumAndLeave) {
    RoomState body = joinedBody();
    body.room.maxPlayers = 4;
    GameRoom room;
    ASSERT_TRUE(room.enter(body, user("me")));
    // Table 1 (host) and 4 (guest) are taken; 2 is free, 3 next, then full.
    EXPECT_EQ(room.playerEntered(user("p1")), 2);
    // Table index 2 maps back to server seat 1 when my seat is 2, and a newcomer starts on team 0.
    EXPECT_EQ(room.seats()[2].seat, 1);
    EXPECT_EQ(room.seats()[2].team, 0);
    EXPECT_EQ(room.playerEntered(user("p2")), 3);
    // Indexes 1 to 3 are now all taken under the maximum of 4, so the third newcomer gets -1 and
    // no seat.
    EXPECT_EQ(room.playerEntered(user("p3")), -1);
    // The body's count of 3 plus the two who got seats; the refused third is not counted.
    EXPECT_EQ(room.people(), 5);

    Player leaver;
    // playerLeft returns the table index it emptied and copies the departing player out through
    // the pointer.
    EXPECT_EQ(room.playerLeft("p1", &leaver), 2);
    EXPECT_TRUE(leaver.user.userId.sameBytes("p1"));
    EXPECT_FALSE(room.seats()[2].occupied());
    // A second leave by the same id finds no seat and returns -1 without lowering the count again.
    EXPECT_EQ(room.playerLeft("p1"), -1);
    EXPECT_EQ(room.playerLeft("me"), -1);  // my own seat is never emptied this way
    EXPECT_EQ(room.people(), 4);
}

// The body claims 0 players, yet a leave still empties the guest's seat while the count stays
// clamped at 0.
TEST(GameRoom, HeadCountNeverDropsBelowZero) {
    GameRoom room;
    RoomState body = joinedBody();
    body.room.players = 0;
    ASSERT_TRUE(room.enter(body, user("me")));
    EXPECT_EQ(room.playerLeft("guest"), 4);
    EXPECT_EQ(room.people(), 0);
}

TEST(GameRoom, MasterMovesOnlyToSomeoneInTheRoom) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    // An unknown id or an empty id returns -1 and leaves the master where it was.
    EXPECT_EQ(room.masterChanged("stranger", 5), -1);
    EXPECT_EQ(room.seats().masterIndex(), 1);
    EXPECT_EQ(room.masterChanged("", 5), -1);
    // A valid change returns the new master's table index (0 for me) and stores both the id and
    // the serial in the room info.
    EXPECT_EQ(room.masterChanged("me", 42), 0);
    EXPECT_TRUE(room.seats().iAmMaster());
    EXPECT_TRUE(room.info().masterId.sameBytes("me"));
    EXPECT_EQ(room.info().masterSerial, 42);
}

// teamChanged takes a table index. Teams 3 is accepted while 4 and -1 are refused, as are an empty
// seat and index 6 past the table.
TEST(GameRoom, TeamChangesFromTheServerFollowTheRule) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    EXPECT_TRUE(room.teamChanged(4, 3));
    EXPECT_EQ(room.seats()[4].team, 3);
    EXPECT_FALSE(room.teamChanged(4, 4));
    EXPECT_FALSE(room.teamChanged(4, -1));
    EXPECT_FALSE(room.teamChanged(2, 1));  // empty seat
    EXPECT_FALSE(room.teamChanged(6, 1));
    room.seats()[4].participating = 1;  // in the running match
    // Once a seat is marked as participating, its team is frozen against server changes.
    EXPECT_FALSE(room.teamChanged(4, 1));
    EXPECT_EQ(room.seats()[4].team, 3);
}

TEST(GameRoom, TeamButtonAsksOnlyForAnotherTeamOutsideAMatch) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    EXPECT_FALSE(room.teamRequest(0));  // already team 0
    // A request goes out only for a team other than my current one and never while in game. It
    // carries the room, my server seat, my id and the wanted team.
    std::optional<MsgTeam> m = room.teamRequest(2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->room, 7);
    EXPECT_EQ(m->seat, 2);
    EXPECT_TRUE(m->userId.sameBytes("me"));
    EXPECT_EQ(m->value, 2);
    EXPECT_EQ(room.seats().me().team, 0);  // until the server echoes it
    room.setInGame(true);
    EXPECT_FALSE(room.teamRequest(2));
}

TEST(GameRoom, StartButtonFollowsReadinessAndAsksOnlyForTheMaster) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    EXPECT_FALSE(room.startRequest());  // not the master
    room.masterChanged("me", 42);
    // Readiness is a count per table index, compared with the room's 8 pictures; 7 on any occupied
    // seat hides the button.
    for (int s : {0, 2, 4}) room.picturesReady(s, 8);
    EXPECT_TRUE(room.startButtonShown());
    room.picturesReady(4, 7);
    EXPECT_FALSE(room.startButtonShown());
    // Index 6 is outside the table, so the report is refused.
    EXPECT_FALSE(room.picturesReady(6, 8));

    std::optional<MsgGameStartRequest> m = room.startRequest();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->room, 7);
    EXPECT_EQ(m->seat, 2);
    room.setInGame(true);
    EXPECT_FALSE(room.startRequest());
}

// optionsChanged maps the server's fields onto RoomOptions and returns true only when the picture
// count or the layout differs from before.
TEST(GameRoom, ServerOptionsAreMappedAndReportAPictureSetChange) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    MsgRoomOptions m;
    m.pictures = 8;
    m.itemMode = 5;
    m.gameMode = 0;
    m.timeLimit = 3;
    m.layout = 0;
    // itemMode 5 from the server becomes items 1 in the options.
    EXPECT_FALSE(room.optionsChanged(m));  // 8 pictures, layout 0: same set
    EXPECT_EQ(room.options().items, 1);
    EXPECT_EQ(room.options().time, 3);
    m.timeLimit = 9;  // out of range: the old value stays
    m.layout = 7;
    m.pictures = 7;  // anything but 6 and 8 is 10
    // The change is reported because the picture count moved from 8 to 10, even though the time
    // and layout values sent were rejected.
    EXPECT_TRUE(room.optionsChanged(m));
    EXPECT_EQ(room.options().pictures, 10);
    EXPECT_EQ(room.options().time, 3);
    EXPECT_EQ(room.options().layout, 0);
    // The room info's picture count follows the options.
    EXPECT_EQ(room.info().pictures, 10);
    m.layout = 2;
    // A layout change alone from 0 to 2 also counts as a new picture set.
    EXPECT_TRUE(room.optionsChanged(m));
}

// cellAt turns a click position into a board row and column. It returns nullopt in the gaps
// between cells and rows, past the right edge, and for columns a row does not have. choose returns
// a copy of the options with that cell's choice applied: row 0 sets pictures, row 1 layout, row 2
// time, row 3 items and row 4 mode.
TEST(SettingsBoard, CellsAndTheOptionsTheyChoose) {
    struct Case {
        int x, y;
        std::optional<BoardCell> cell;
    };
    const Case cases[] = {
        {309, 286, BoardCell{0, 0}}, {372, 307, BoardCell{0, 0}}, {373, 300, std::nullopt},
        {379, 290, BoardCell{0, 1}}, {450, 290, BoardCell{0, 2}}, {520, 290, std::nullopt},  // (0,3)
        {311, 374, BoardCell{2, 0}}, {482, 374, BoardCell{2, 3}}, {379, 418, BoardCell{3, 1}},
        {450, 418, std::nullopt},                               // (3,2)
        {379, 462, BoardCell{4, 1}}, {380, 310, std::nullopt},  // between rows
    };
    // The coordinates are printed with any failure so the failing case can be found.
    for (const Case& c : cases) EXPECT_EQ(SettingsBoard::cellAt(c.x, c.y), c.cell) << c.x << "," << c.y;

    RoomOptions o;
    EXPECT_EQ(SettingsBoard::choose(o, {0, 2}).pictures, 10);
    EXPECT_EQ(SettingsBoard::choose(o, {1, 2}).layout, 2);
    EXPECT_EQ(SettingsBoard::choose(o, {2, 3}).time, 3);
    EXPECT_EQ(SettingsBoard::choose(o, {3, 0}).items, 1);  // the no-item game
    EXPECT_EQ(SettingsBoard::choose(o, {3, 1}).items, 0);
    EXPECT_EQ(SettingsBoard::choose(o, {4, 1}).mode, 1);
}

// A click becomes a request only for the master who is not playing, and only on a cell that
// exists. Cell (0,1) asks for 8 pictures while the local options wait for the server's reply.
TEST(GameRoom, SettingsClicksAskOnlyForTheIdleMasterOnARealCell) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me")));
    EXPECT_FALSE(room.settingsClick(379, 290));  // not the master
    room.masterChanged("me", 42);
    EXPECT_FALSE(room.settingsClick(450, 418));  // row 3, column 2 does not exist
    std::optional<MsgRoomOptionsRequest> m = room.settingsClick(379, 290);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->pictures, 8);
    EXPECT_EQ(m->room, 7);
    EXPECT_EQ(room.options().pictures, 8);  // unchanged until the server answers
    room.seats().me().playing = 1;
    EXPECT_FALSE(room.settingsClick(379, 290));
}

TEST(GameRoom, LeaveIsAskedOnceUntilTheRoomIsReset) {
    GameRoom room;
    ASSERT_TRUE(room.enter(joinedBody(), user("me", 42)));
    std::optional<MsgRoomLeave> m = room.leaveRequest();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->room, 7);
    EXPECT_EQ(m->seat, 42);
    // After one request the room refuses another, so a repeated click sends nothing.
    EXPECT_FALSE(room.leaveRequest());
    // reset empties every other seat but keeps mine occupied, and it allows a leave request again.
    room.reset();
    EXPECT_FALSE(room.seats()[1].occupied());
    EXPECT_TRUE(room.seats().me().occupied());
    EXPECT_TRUE(room.leaveRequest());
}

TEST(RoomOptions, DisplayTexts) {
    EXPECT_EQ(RoomOptions::layoutText(2), "랜덤");
    EXPECT_EQ(RoomOptions::timeText(3), "10분");
    EXPECT_EQ(RoomOptions::itemsText(1), "노템");
    EXPECT_EQ(RoomOptions::modeText(1), "경쟁");
    // Out-of-range indexes give empty text rather than a neighbouring entry.
    EXPECT_EQ(RoomOptions::timeText(4), "");
    EXPECT_EQ(RoomOptions::layoutText(-1), "");
}

}  // namespace
}  // namespace zembla
