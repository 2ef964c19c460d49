// The game room's handlers and commands as the dispatcher runs them.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

// Gives the local user serial 77, id "me" and nickname "Me". joined() seats this user on server
// seat 2, and leave requests carry 77 as their seat field.
class RoomDispatchTest : public DispatchTest {
  protected:
    RoomDispatchTest() {
        state.localUser.serial = 77;
        state.localUser.userId.set("me");
        state.localUser.nickname.set("Me");
    }

    // Builds a user with only its id and nickname set, which is what the seat lookups and chat
    // lines use.
    static UserInfo user(std::string_view id, std::string_view nickname) {
        UserInfo u;
        u.userId.set(id);
        u.nickname.set(nickname);
        return u;
    }

    // Room 12 with the master "boss" on seat 0 and me on seat 2 (seats 1 and
    // 3 taken too), eight pictures; the master has all of them.
    MsgRoomJoined joined() const {
        MsgRoomJoined m;
        RoomInfo& r = m.state.room;
        r.room = 12;
        r.masterId.set("boss");
        r.maxPlayers = 6;
        r.players = 4;
        r.pictures = 8;
        m.state.users[0] = user("boss", "Boss");
        m.state.users[1] = user("ann", "Ann");
        m.state.users[2] = state.localUser;
        m.state.users[3] = user("cid", "Cid");
        // Server seat 1's team and server seat 0's picture count are set so the test can check
        // where they land on the table.
        m.state.seats[1].team = 2;
        m.state.seats[0].downloaded = 8;
        return m;
    }

    // Reaches the room through a real join from the lobby, then clears the host calls, the sink
    // calls and the sent messages so each test sees only its own effects. A failed ASSERT returns
    // only from this helper.
    void joinRoom() {
        stand(Stage::Lobby);
        deliverGame(joined());
        ASSERT_EQ(state.connectionState, ConnectionState::GameRoom);
        host.calls.clear();
        sink.calls.clear();
        sink.sent.clear();
    }

    // Creates room 30 with six pictures and a maximum of six. Unlike joinRoom, it leaves the
    // sink's records untouched.
    void createRoom() {
        stand(Stage::Lobby);
        MsgRoomCreated m;
        m.room.room = 30;
        m.room.maxPlayers = 6;
        m.room.pictures = 6;
        deliverGame(m);
        ASSERT_EQ(state.connectionState, ConnectionState::GameRoom);
        host.calls.clear();
    }

    void enter(std::string_view id, std::string_view nickname) {
        MsgPlayerEnter m;
        m.user = user(id, nickname);
        deliverGame(m);
    }

    // Decodes the i-th sent message as M. at() throws on an index out of range. A failed read is
    // recorded as a test failure, but the partly filled m is still returned.
    template <class M>
    M sentAs(size_t i) const {
        M m;
        EXPECT_TRUE(sink.sent.at(i).read(m));
        return m;
    }
};

// My server seat 2 maps to table index 0, and the others fill indices from 1 in server order: 0→1,
// 1→2, 3→3. Team 2 of server seat 1 therefore lands at index 2, the master's 8 pictures at index
// 1, and masterIndex is 1. The join also clears requestPending and sends nothing.
TEST_F(RoomDispatchTest, AJoinFillsTheSeatsByBothMappingsAndShowsTheRoom) {
    stand(Stage::Lobby);
    state.requestPending = 1;
    deliverGame(joined());
    EXPECT_EQ(state.connectionState, ConnectionState::GameRoom);
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(state.currentRoom.room, 12);
    const SeatTable& seats = room.seats();
    EXPECT_EQ(seats.mySeat(), 2);
    // Server seats 0, 1, 3 sit at table indices 1, 2, 3; I am at 0.
    EXPECT_EQ(seats[1].user.userId.view(), "boss");
    EXPECT_EQ(seats[2].user.userId.view(), "ann");
    EXPECT_EQ(seats[3].user.userId.view(), "cid");
    EXPECT_EQ(seats[0].user.userId.view(), "me");
    EXPECT_EQ(seats[3].seat, 3);
    EXPECT_EQ(seats[2].team, 2);
    EXPECT_EQ(seats[1].picturesReady, 8);
    EXPECT_EQ(seats.masterIndex(), 1);
    EXPECT_EQ(room.people(), 4);
    ASSERT_GE(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0], "joinWaitClosed");
    EXPECT_EQ(host.calls[1], "roomScreen");
    EXPECT_EQ(host.calls.back(), "roomChat(124,173,234):☆ <Me>님 입장 ☆\n");
    EXPECT_TRUE(sink.sent.empty());
}

// Each spoiled join is refused. It stays in the lobby, sends exactly one MsgRoomLeave for room 12
// carrying serial 77 and id "me", and only cancels the join wait. A join that names me as master
// counts as spoiled.
TEST_F(RoomDispatchTest, AJoinWithoutTheMasterOrMeOrWithTwinIdsIsLeftAtOnce) {
    struct Case {
        const char* name;
        std::function<void(MsgRoomJoined&)> spoil;
    };
    const Case cases[] = {
        {"no master", [](MsgRoomJoined& m) { m.state.users[0] = UserInfo{}; }},
        {"no me", [](MsgRoomJoined& m) { m.state.users[2] = UserInfo{}; }},
        {"I am the master", [](MsgRoomJoined& m) { m.state.room.masterId.set("me"); }},
        {"an id twice", [](MsgRoomJoined& m) { m.state.users[5] = m.state.users[1]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        sink.sent.clear();
        stand(Stage::Lobby);
        MsgRoomJoined m = joined();
        c.spoil(m);
        deliverGame(m);
        EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
        ASSERT_EQ(sink.sent.size(), 1u);
        const MsgRoomLeave leave = sentAs<MsgRoomLeave>(0);
        EXPECT_EQ(leave.room, 12);
        EXPECT_EQ(leave.seat, 77);
        EXPECT_EQ(leave.userId.view(), "me");
        EXPECT_EQ(host.calls, std::vector<std::string>{"joinWaitCancelled"});
    }
}

// A sent maximum of 0 is raised to 2 and 9 is lowered to 6. Team 9 on server seat 3, which is
// table index 3, becomes team 0.
TEST_F(RoomDispatchTest, AJoinedMaximumOutsideTwoToSixIsClampedAndABadTeamIsNoTeam) {
    for (auto [sent, kept] : {std::pair{0, 2}, std::pair{9, 6}}) {
        stand(Stage::Lobby);
        MsgRoomJoined m = joined();
        m.state.room.maxPlayers = static_cast<int16_t>(sent);
        m.state.seats[3].team = 9;
        deliverGame(m);
        EXPECT_EQ(room.info().maxPlayers, kept);
        EXPECT_EQ(room.seats()[3].team, 0);
    }
}

// A created room seats me alone at index 0 as its master. A second MsgRoomCreated while already in
// room 30 is ignored and makes no host call.
TEST_F(RoomDispatchTest, ACreatedRoomMakesMeItsMasterOnSeatZero) {
    stand(Stage::Lobby);
    MsgRoomCreated m;
    m.room.room = 30;
    m.room.maxPlayers = 4;
    deliverGame(m);
    EXPECT_EQ(state.connectionState, ConnectionState::GameRoom);
    EXPECT_TRUE(room.seats().iAmMaster());
    EXPECT_EQ(room.seats().mySeat(), 0);
    EXPECT_EQ(room.people(), 1);
    EXPECT_EQ(state.currentRoom.room, 30);
    EXPECT_EQ(host.calls.back(), "roomChat(124,173,234):☆ <Me>님 입장 ☆\n");
    // In a room already, a second one is not taken.
    host.calls.clear();
    m.room.room = 31;
    deliverGame(m);
    EXPECT_EQ(state.currentRoom.room, 30);
    EXPECT_TRUE(host.calls.empty());
}

// Dan takes index 4 with server seat 4, and Eve fills the sixth place. Fay is then refused
// silently. Once Ann leaves index 2, Fay takes that first free slot rather than one at the end.
TEST_F(RoomDispatchTest, PlayersEnterTheFirstFreeSlotUntilTheRoomIsFull) {
    joinRoom();  // table indices 0..3 taken, maximum 6
    enter("dan", "Dan");
    EXPECT_EQ(room.seats()[4].user.userId.view(), "dan");
    EXPECT_EQ(room.seats()[4].seat, 4);
    EXPECT_EQ(host.calls.back(), "roomChat(124,173,234):☆ <Dan>님 입장 ☆\n");
    enter("eve", "Eve");
    EXPECT_EQ(room.people(), 6);
    host.calls.clear();
    enter("fay", "Fay");  // full
    EXPECT_EQ(room.people(), 6);
    EXPECT_EQ(room.seats().findById("fay"), -1);
    EXPECT_TRUE(host.calls.empty());
    // One who leaves frees his slot for the next.
    MsgPlayerLeave leave;
    leave.userId.set("ann");
    deliverGame(leave);
    enter("fay", "Fay");
    EXPECT_EQ(room.seats().findById("fay"), 2);
}

// A leave for an unknown id or for my own id changes nothing. Cid's leave empties index 3 and
// prints the exit line. The rejoin starts from the server's count of 0, which stays 0 through
// three leaves and a repeated one.
TEST_F(RoomDispatchTest, AStrangerLeavingChangesNothingAndTheCountStaysAtZeroOrMore) {
    joinRoom();
    MsgPlayerLeave m;
    m.userId.set("nobody");
    deliverGame(m);
    EXPECT_EQ(room.people(), 4);
    EXPECT_TRUE(host.calls.empty());
    m.userId.set("me");  // my own seat is never emptied this way
    deliverGame(m);
    EXPECT_EQ(room.people(), 4);
    m.userId.set("cid");
    deliverGame(m);
    EXPECT_EQ(room.people(), 3);
    EXPECT_FALSE(room.seats()[3].occupied());
    EXPECT_EQ(host.calls.back(), "roomChat(124,173,234):## <Cid>님 퇴장 ##\n");

    MsgRoomJoined j = joined();
    j.state.room.players = 0;  // the server's count already at zero
    stand(Stage::Lobby);
    deliverGame(j);
    for (const char* id : {"boss", "ann", "cid", "cid"}) {
        m.userId.set(id);
        deliverGame(m);
    }
    EXPECT_EQ(room.people(), 0);
}

// The master moves to Cid at index 3 and masterSerial takes m.seat (91), with the line going to
// room chat and the report log. Naming me sets iAmMaster and currentRoom.masterId and uses a
// different line. An unknown id leaves the master as it was and makes no call.
TEST_F(RoomDispatchTest, TheMasterChangesToAPlayerOrToMe) {
    joinRoom();
    MsgRoomMaster m;
    m.userId.set("cid");
    m.seat = 91;
    deliverGame(m);
    EXPECT_EQ(room.seats().masterIndex(), 3);
    EXPECT_EQ(room.info().masterSerial, 91);
    EXPECT_EQ(host.calls[0], "roomChat(234,234,234):## [Cid]님이 방장입니다 ##\n");
    EXPECT_EQ(host.calls[1], "reportLog:## [Cid]님이 방장입니다 ##\n");
    host.calls.clear();
    m.userId.set("me");
    deliverGame(m);
    EXPECT_TRUE(room.seats().iAmMaster());
    EXPECT_EQ(state.currentRoom.masterId.view(), "me");
    EXPECT_EQ(host.calls[0], "roomChat(234,234,234):## 당신은 방장입니다 ##\n");
    host.calls.clear();
    m.userId.set("nobody");
    deliverGame(m);
    EXPECT_TRUE(room.seats().iAmMaster());
    EXPECT_TRUE(host.calls.empty());
}

// Each join refusal clears requestPending, cancels the join wait and then shows its own text; an
// unknown reason such as 99 gets the generic text. Create refusals 0 and 3 have texts, while 999
// cancels the wait and clears the request without a box. A refusal delivered while a box is open
// produces no second box.
TEST_F(RoomDispatchTest, RefusalsShowTheirTextOneBoxAtATime) {
    stand(Stage::Lobby);
    const std::pair<int, const char*> joins[] = {
        {1, "[알림] 방 정보가 잘못되어 입장할 수 없습니다"},
        {6, "[알림] 비밀번호가 틀렸습니다"},
        {16, "[알림] 중복된 PC가 존재하여 입장할 수 없습니다."},
        {20, "[알림] 강제 추방된 방에는 다시 입장할 수 없습니다"},
        {99, "[알림] 요청하신 방에 입장할 수 없습니다"},
    };
    for (auto [reason, text] : joins) {
        host.calls.clear();
        state.requestPending = 1;
        MsgRoomJoinFailed m;
        m.reason = reason;
        deliverGame(m);
        EXPECT_EQ(state.requestPending, 0);
        EXPECT_EQ(host.calls,
                  (std::vector<std::string>{"joinWaitCancelled", std::string("messageBox:") + text}));
    }
    const std::pair<int, const char*> creates[] = {
        {0, "messageBox:[서버 알림] 개설 가능한 수를 초과하였습니다"},
        {3, "messageBox:[서버 알림] 방을 생성할 수 없습니다"},
    };
    for (auto [reason, text] : creates) {
        host.calls.clear();
        MsgRoomCreateFailed m;
        m.reason = reason;
        deliverGame(m);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"joinWaitCancelled", text}));
    }
    host.calls.clear();
    state.requestPending = 1;
    MsgRoomCreateFailed quiet;
    quiet.reason = 999;
    deliverGame(quiet);
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"joinWaitCancelled"});
    // A second refusal while the first box is open is dropped.
    host.calls.clear();
    MsgRoomJoinFailed first;
    first.reason = 2;
    host.duringModal = [&] { deliverGame(first); };
    deliverGame(first);
    EXPECT_EQ(
        std::count(host.calls.begin(), host.calls.end(), "messageBox:[알림] 요청하신 방은 존재하지 않습니다"),
        1);
}

// Closed and kicked both return to the lobby, clear the request and current room, and empty the
// others' seats while keeping mine at index 0. Only a kick sets banished. No leave request is
// sent, and both show the lobby screen and stop the download.
TEST_F(RoomDispatchTest, ClosedOrKickedGoesBackToTheLobbyWithoutARequest) {
    for (bool kicked : {false, true}) {
        joinRoom();
        state.requestPending = 1;
        if (kicked)
            deliverGame(MsgKicked{});
        else
            deliverGame(MsgRoomClosed{});
        EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
        EXPECT_EQ(state.requestPending, 0);
        EXPECT_EQ(state.currentRoom.room, 0);
        EXPECT_FALSE(room.seats()[1].occupied());
        EXPECT_TRUE(room.seats()[0].occupied());
        EXPECT_EQ(features.roomCommands().banished(), kicked);
        EXPECT_TRUE(sink.sent.empty());
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "lobbyScreen"), host.calls.end());
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "stopDownload"), host.calls.end());
    }
}

// Outside a match, leaving sends one MsgRoomLeave and goes straight to the lobby without waiting
// for an answer. A second press in the lobby sends nothing.
TEST_F(RoomDispatchTest, LeavingOutsideAMatchSendsOneRequestAndReturnsToTheLobby) {
    joinRoom();
    features.roomCommands().leaveButton();
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].signal(), MsgRoomLeave::kSignal);
    EXPECT_EQ(sentAs<MsgRoomLeave>(0).room, 12);
    EXPECT_EQ(state.connectionState, ConnectionState::Lobby);
    features.roomCommands().leaveButton();  // in the lobby: nothing
    EXPECT_EQ(sink.sent.size(), 1u);
}

TEST_F(RoomDispatchTest, LeaveDuringAMatchTogglesTheExitReservation) {
    joinRoom();
    room.setInGame(true);
    room.seats().me().participating = 1;
    room.seats().me().playing = 1;
    features.roomCommands().leaveButton();
    features.roomCommands().leaveButton();
    ASSERT_EQ(sink.sent.size(), 2u);
    EXPECT_EQ(sentAs<MsgGameLeaveReserve>(0).value, 1);
    EXPECT_EQ(sentAs<MsgGameLeaveReserve>(1).value, 0);
    EXPECT_EQ(sentAs<MsgGameLeaveReserve>(0).room, 12);
    EXPECT_EQ(state.connectionState, ConnectionState::GameRoom);

    MsgGameLeaveReserve echo;
    echo.userId.set("ann");
    echo.value = 1;
    deliverGame(echo);
    echo.value = 0;
    deliverGame(echo);
    echo.userId.set("nobody");
    deliverGame(echo);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"roomChat(150,150,0):[Ann]님 나가기 예약\n",
                                                    "roomChat(150,150,0):[Ann]님 나가기 취소\n"}));
}

// The start button of the master through the server's team echoes and picture counts.
TEST_F(RoomDispatchTest, TheStartButtonFollowsTheTeamsAndThePictures) {
    // These cases show the button when every used team has the same number of seats or nobody has
    // a team. The counts {2,2,1} and {3,1} keep it hidden. Every seat reports 6 pictures, which is
    // the created room's full set.
    struct Case {
        std::vector<int> teams;  // one per seat, the first is mine
        bool shown;
    };
    const Case cases[] = {
        {{1, 1, 2, 2, 3}, false}, {{1, 1, 2, 2, 3, 3}, true}, {{1, 2, 3}, true},
        {{1, 1, 1, 2}, false},    {{1, 1, 2, 2}, true},       {{0, 0}, true},
    };
    const char* ids[] = {"me", "p1", "p2", "p3", "p4", "p5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teams.size());
        createRoom();
        for (size_t i = 1; i < c.teams.size(); ++i) enter(ids[i], ids[i]);
        for (size_t i = 0; i < c.teams.size(); ++i) {
            MsgTeam t;
            t.userId.set(ids[i]);
            t.value = c.teams[i];
            deliverGame(t);
            MsgDownloadProgress d;
            // Progress is keyed by the server seat, so that seat is looked up from the user's
            // table slot.
            d.seat = static_cast<uint8_t>(room.seats()[room.seats().findById(ids[i])].seat);
            d.downloaded = 6;
            deliverGame(d);
        }
        EXPECT_EQ(room.startButtonShown(), c.shown);
    }
    // Seven of eight pictures on one seat keeps it hidden; so does a lone seat.
    createRoom();
    enter("p1", "p1");
    // With eight pictures required, seat 0 at 8 and seat 1 at 7 keep the button hidden. It shows
    // once seat 1 reaches 8 and hides again when p1 leaves me alone.
    MsgRoomOptions o;
    o.pictures = 8;
    o.timeLimit = 1;
    o.layout = 2;
    deliverGame(o);
    for (auto [seat, count] : {std::pair{0, 8}, std::pair{1, 7}}) {
        MsgDownloadProgress d;
        d.seat = static_cast<uint8_t>(seat);
        d.downloaded = static_cast<uint8_t>(count);
        deliverGame(d);
    }
    EXPECT_FALSE(room.startButtonShown());
    MsgDownloadProgress last;
    last.seat = 1;
    last.downloaded = 8;
    deliverGame(last);
    EXPECT_TRUE(room.startButtonShown());
    MsgPlayerLeave leave;
    leave.userId.set("p1");
    deliverGame(leave);
    EXPECT_FALSE(room.startButtonShown());
}

TEST_F(RoomDispatchTest, TheBoardSendsOnlyForARealCellAndOptionsComeBackFromTheServer) {
    createRoom();
    GameRoomCommands& commands = features.roomCommands();
    // The board's cells start at (309,286) and are 70 wide and 44 high. The +5 puts each click
    // inside its cell, and row 3, column 3 holds no option.
    commands.boardClick(309 + 70 * 3 + 5, 286 + 44 * 3 + 5);  // row 3, column 3: no cell
    commands.boardClick(10, 10);
    EXPECT_TRUE(sink.sent.empty());
    commands.boardClick(309 + 70 + 5, 286 + 5);  // row 0, column 1: eight pictures
    ASSERT_EQ(sink.sent.size(), 1u);
    const auto request = sentAs<MsgRoomOptionsRequest>(0);
    EXPECT_EQ(request.pictures, 8);
    // The click only sends a request. The room's options change only when the server answers with
    // MsgRoomOptions.
    EXPECT_EQ(room.options().pictures, 6);  // not before the server answers

    MsgRoomOptions o;
    o.pictures = 8;
    o.timeLimit = 2;
    o.layout = 1;
    deliverGame(o);
    EXPECT_EQ(room.options().pictures, 8);
    EXPECT_EQ(state.currentRoom.pictures, 8);
    // A change in the picture count refreshes the room and starts a new download. The second
    // answer keeps eight pictures, so it only refreshes.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"refreshRoom", "redownload:1,8"}));
    host.calls.clear();
    o.timeLimit = 3;  // the picture set stays
    deliverGame(o);
    EXPECT_EQ(host.calls, std::vector<std::string>{"refreshRoom"});
}

// The inner newline and the tab become spaces and "bad" appears as "***". The final newline stays,
// and each line then gets its own newline. Room chat shows the nickname from knownUsers, while the
// report log shows the id and nickname. Chat for room 13 is ignored.
TEST_F(RoomDispatchTest, RoomChatBlanksInnerBreaksKeepsTheLastAndIgnoresOtherRooms) {
    joinRoom();
    host.knownUsers = {{"ann", "Ann"}};
    MsgRoomChat m;
    m.room = 12;
    m.senderId.set("ann");
    m.text.set("hi\nbad\tman\n");
    deliverGame(m);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"roomChat(234,234,234):Ann> hi *** man\n\n",
                                                    "reportLog:## ID: ann(Ann)> hi *** man\n\n"}));
    host.calls.clear();
    m.room = 13;
    deliverGame(m);
    EXPECT_TRUE(host.calls.empty());
}

// A picture catalogue starts the download from its base address even though no room is open.
TEST_F(RoomDispatchTest, ACatalogueStartsTheDownloadEvenInTheLobby) {
    stand(Stage::Lobby);
    MsgPictureCatalogue m;
    m.catalogue.baseAddress.set("http://127.0.0.1/pic");
    deliverGame(m);
    EXPECT_EQ(host.calls, std::vector<std::string>{"download:http://127.0.0.1/pic,0,6"});
}

// A team for an unknown id, team 4 for Ann and progress for server seat 6 are all dropped without
// host calls. Ann keeps team 2 at index 2.
TEST_F(RoomDispatchTest, TeamsAndCountsForUnknownSeatsAreDropped) {
    joinRoom();
    MsgTeam t;
    t.userId.set("nobody");
    t.value = 1;
    deliverGame(t);
    t.userId.set("ann");
    t.value = 4;
    deliverGame(t);
    MsgDownloadProgress d;
    d.seat = 6;
    d.downloaded = 3;
    deliverGame(d);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(room.seats()[2].team, 2);
}

}  // namespace
}  // namespace zembla::test
