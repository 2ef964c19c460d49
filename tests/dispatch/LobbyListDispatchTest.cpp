// The lobby lists' handlers as the dispatcher runs them: the stores change,
// the invitation lists follow the lobby's users, and bad bodies change nothing.
#include <span>

#include "DispatchFixture.h"

namespace zembla::test {
namespace {

// The id is used as the nickname too. place defaults to in-lobby, and that decides whether the
// user enters the waiting invitation list.
UserListEntry entry(int32_t serial, const char* id, int16_t place = UserListStore::kInLobby,
                    int32_t room = 0) {
    UserListEntry u;
    u.serial = serial;
    u.userId.setBytes(id);
    u.nickname.setBytes(id);
    u.place = place;
    u.room = room;
    return u;
}

RoomInfo roomInfo(int32_t number, int16_t players = 1, int16_t maxPlayers = 4) {
    RoomInfo r;
    r.room = number;
    r.title.setBytes("room");
    r.players = players;
    r.maxPlayers = maxPlayers;
    return r;
}

// Turns a vector into the span that RecordList is built from.
template <class T>
std::span<const T> items(const std::vector<T>& v) {
    return {v.data(), v.size()};
}

class LobbyListDispatchTest : public DispatchTest {
  protected:
    void SetUp() override { stand(Stage::Lobby); }

    void deliverUsers(const std::vector<UserListEntry>& users) {
        MsgUserList m;
        m.users = RecordList<UserListEntry>(items(users));
        deliverGame(m);
    }
    void deliverRooms(const std::vector<RoomInfo>& rooms) {
        MsgRoomList m;
        m.rooms = RecordList<RoomInfo>(items(rooms));
        deliverGame(m);
    }
    // Counts sent messages with the given signal; each comparison adds 0 or 1.
    int sentOf(int16_t signal) const {
        int n = 0;
        for (const SentMessage& s : sink.sent) n += s.signal() == signal;
        return n;
    }
    const InviteUserStore& waitingInvites() { return lists.invites.list(InviteLists::Which::Waiting); }
    const InviteUserStore& allInvites() { return lists.invites.list(InviteLists::Which::All); }
};

// Entry 99 must vanish, since the list replaces rather than appends. Of three entries sent, the
// repeated serial 1 is refused and the first kept, leaving 2. ben is in a room, so all-invites
// holds 2 and waiting holds 1.
TEST_F(LobbyListDispatchTest, AUserListReplacesTheLobbyAndInvitationListsOnce) {
    lists.users.add(entry(99, "stale"));
    deliverUsers({entry(1, "amy"), entry(2, "ben", UserListStore::kInRoom, 4), entry(1, "again")});
    EXPECT_EQ(lists.users.users().size(), 2u);
    EXPECT_EQ(lists.users.findBySerial(99), nullptr);
    EXPECT_EQ(lists.users.findBySerial(1)->userId.view(), "amy");  // the second serial 1 is refused
    EXPECT_EQ(allInvites().entries().size(), 2u);
    EXPECT_EQ(waitingInvites().entries().size(), 1u);  // only the user in the lobby
    EXPECT_EQ(host.calls, (std::vector<std::string>{"users", "invitesReloaded"}));
}

TEST_F(LobbyListDispatchTest, AListWhoseCountLiesAboutItsBytesChangesNothing) {
    deliverUsers({entry(1, "amy")});
    host.calls.clear();
    std::vector<UserListEntry> two = {entry(5, "x"), entry(6, "y")};
    MsgUserList m;
    m.users = RecordList<UserListEntry>(items(two));
    std::vector<uint8_t> bytes = plainMessage(m);
    const int32_t lie = 3;  // three entries claimed, two sent
    // The count sits at the start of the body, right after the header.
    std::memcpy(bytes.data() + kHeaderSize, &lie, sizeof lie);
    deliverBytes(kGameSlot, MsgUserList::kSignal, scrambled(bytes));

    std::vector<RoomInfo> rooms = {roomInfo(1)};
    MsgRoomList r;
    r.rooms = RecordList<RoomInfo>(items(rooms));
    bytes = plainMessage(r);
    const int32_t negative = -1;
    // A count of -1 in the room list, the same position as the user list's count.
    std::memcpy(bytes.data() + kHeaderSize, &negative, sizeof negative);
    deliverBytes(kGameSlot, MsgRoomList::kSignal, scrambled(bytes));

    // amy, from the honest list before, is still the only user, and no room was ever stored.
    EXPECT_EQ(lists.users.users().size(), 1u);
    EXPECT_TRUE(lists.rooms.rooms().empty());
    EXPECT_TRUE(nothingHappened());
}

TEST_F(LobbyListDispatchTest, EveryListMessageCutShortChangesNothing) {
    MsgUserEnter enter;
    enter.user = entry(3, "cy");
    MsgRoomAdd add;
    add.room = roomInfo(7);
    MsgRoomMembers members;
    members.room = roomInfo(7);
    // One whole message of each single-record lobby list signal. Some are default-constructed,
    // since only their length matters here.
    const std::pair<int16_t, std::vector<uint8_t>> whole[] = {
        {MsgUserEnter::kSignal, plainMessage(enter)},
        {MsgUserUpdate::kSignal, plainMessage(MsgUserUpdate{})},
        {MsgRoomAdd::kSignal, plainMessage(add)},
        {MsgRoomUpdate::kSignal, plainMessage(MsgRoomUpdate{})},
        {MsgRoomMembers::kSignal, plainMessage(members)},
        {MsgCharacterChanged::kSignal, plainMessage(MsgCharacterChanged{})},
    };
    // Set to 1 so that a handler clearing it on a partial body would show.
    state.requestPending = 1;
    // Bodies are cut in steps of 7 from 0 up to one byte short of whole. A 30-byte body is tried
    // at 0, 7, 14, 21 and 28 bytes.
    for (const auto& [signal, bytes] : whole)
        for (size_t n = 0; n + kHeaderSize < bytes.size(); n += 7)
            deliverBytes(kGameSlot, signal, scrambled(truncated(bytes, n)));
    EXPECT_TRUE(lists.users.users().empty());
    EXPECT_TRUE(lists.rooms.rooms().empty());
    EXPECT_EQ(state.requestPending, 1);
    EXPECT_TRUE(nothingHappened());
}

TEST_F(LobbyListDispatchTest, LeavingUsersAreTakenOffBothListsAndTheSelectionGoes) {
    deliverUsers({entry(1, "amy"), entry(2, "ben")});
    lists.invites.pressRow(InviteLists::Which::All, 1);  // ben ticked in both lists
    // ben is pressed in the lobby list as well, so removal has a selection to clear.
    lists.users.pressRow(1);
    ASSERT_EQ(lists.users.selectedId(), "ben");
    host.calls.clear();

    // Serial 50 was never listed. Nothing is removed and ben stays selected.
    MsgUserLeave never;
    never.user = entry(50, "ghost");
    deliverGame(never);
    EXPECT_EQ(lists.users.users().size(), 2u);
    EXPECT_EQ(lists.users.selectedId(), "ben");

    MsgUserLeave leave;
    leave.user = entry(2, "ben");
    deliverGame(leave);
    EXPECT_EQ(lists.users.findBySerial(2), nullptr);
    EXPECT_EQ(lists.users.selectedIndex(), -1);
    EXPECT_TRUE(lists.users.selectedId().empty());
    EXPECT_EQ(allInvites().entries().size(), 1u);
    EXPECT_EQ(waitingInvites().entries().size(), 1u);
    // host.calls was cleared after setup, so all three calls come from the two leave messages.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"users", "users", "inviteTicks"}));
}

TEST_F(LobbyListDispatchTest, AnUpdateMovingAWaitingUserIntoARoomClearsHisSelectionInTheWaitingView) {
    deliverUsers({entry(1, "amy"), entry(2, "ben")});
    // The waiting view shows only users in the lobby. Row 0 is amy.
    lists.users.setMode(UserListStore::kWaitingUsers);
    lists.users.pressRow(0);
    host.calls.clear();

    MsgUserUpdate negative;
    // A negative serial is refused before any redraw.
    negative.user = entry(-4, "amy", UserListStore::kInRoom, 3);
    deliverGame(negative);
    EXPECT_TRUE(host.calls.empty());

    MsgUserUpdate moved;
    moved.user = entry(1, "amy", UserListStore::kInRoom, 3);
    deliverGame(moved);
    EXPECT_EQ(lists.users.findBySerial(1)->room, 3);
    // amy, now in room 3, drops out of the waiting view, leaving one shown user, and her pressed
    // row is deselected.
    EXPECT_EQ(lists.users.shownCount(), 1);
    EXPECT_EQ(lists.users.selectedIndex(), -1);
    EXPECT_EQ(waitingInvites().findBySerial(1), nullptr);  // he left the lobby
    // The all-users invitation list keeps her but takes her new place.
    ASSERT_NE(allInvites().findBySerial(1), nullptr);
    EXPECT_EQ(allInvites().findBySerial(1)->user.place, UserListStore::kInRoom);
    EXPECT_EQ(host.calls.front(), "users");
}

TEST_F(LobbyListDispatchTest, ACharacterChangeTakesOnlyTheSeventyThreeCharactersAndShowsOneBox) {
    // 73 and -1 fall outside 0 to 72. They are ignored and do not clear requestPending.
    state.requestPending = 1;
    MsgCharacterChanged outOfRange;
    outOfRange.character = 73;
    deliverGame(outOfRange);
    outOfRange.character = -1;
    deliverGame(outOfRange);
    EXPECT_EQ(state.requestPending, 1);
    EXPECT_TRUE(nothingHappened());

    MsgCharacterChanged second;
    second.character = 9;
    // The second change arrives from inside the first one's message box. It stores 9 and redraws
    // but opens no second box, which gives the three calls below.
    host.duringModal = [&] { deliverGame(second); };  // arrives while the box is open
    MsgCharacterChanged first;
    first.character = 72;
    deliverGame(first);
    EXPECT_EQ(state.localUser.character, 9);
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"myCharacter", "messageBox:캐릭터가 변경되었습니다", "myCharacter"}));
}

TEST_F(LobbyListDispatchTest, RoomsArriveChangeAndLeave) {
    lists.rooms.add(roomInfo(40));
    // Room 1 is sent twice and the first copy, with one player, is kept. Room 40, stored before,
    // is gone.
    deliverRooms({roomInfo(1), roomInfo(2), roomInfo(1, 3)});
    EXPECT_EQ(lists.rooms.rooms().size(), 2u);
    EXPECT_EQ(lists.rooms.find(40), nullptr);
    EXPECT_EQ(lists.rooms.find(1)->players, 1);

    MsgRoomAdd add;
    add.room = roomInfo(2, 4);
    deliverGame(add);  // already listed: unchanged
    // A negative room number in an add is not found afterwards.
    add.room = roomInfo(-5);
    deliverGame(add);
    EXPECT_EQ(lists.rooms.find(2)->players, 1);
    EXPECT_EQ(lists.rooms.find(-5), nullptr);

    MsgRoomUpdate unknown;
    unknown.room = 77;
    unknown.players = 2;
    deliverGame(unknown);
    EXPECT_EQ(lists.rooms.rooms().size(), 3u);  // 1, 2 and the negative room stored as sent

    MsgRoomRemove remove;
    remove.room = 1;
    deliverGame(remove);
    remove.room = 1234;
    deliverGame(remove);
    EXPECT_EQ(lists.rooms.find(1), nullptr);
    EXPECT_NE(lists.rooms.find(2), nullptr);
    // None of these rooms is the room whose members are shown, so no info request goes out.
    EXPECT_EQ(sentOf(MsgRoomInfoRequest::kSignal), 0);
}

TEST_F(LobbyListDispatchTest, MembersSwitchTheUserListAndAnUpdateOfTheShownRoomAsksAgainOnce) {
    deliverRooms({roomInfo(3), roomInfo(4)});
    state.requestPending = 1;
    MsgRoomMembers refused;
    // A result of 2 is a refusal: requestPending clears and the user list stays in all-users mode.
    refused.result = 2;
    refused.room = roomInfo(3);
    deliverGame(refused);
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(lists.users.mode(), UserListStore::kAllUsers);

    MsgRoomMembers m;
    m.room = roomInfo(3);
    // Members sit at indexes 2 and 5. The empty entries are skipped, so member(0) is amy and
    // member(1) is ben.
    m.users[2].serial = 8, m.users[2].userId.setBytes("amy");
    m.users[5].serial = 9, m.users[5].userId.setBytes("ben");
    host.calls.clear();
    deliverGame(m);
    EXPECT_EQ(lists.users.shownRoomNumber(), 3);
    ASSERT_EQ(lists.users.memberCount(), 2);
    EXPECT_EQ(lists.users.member(0)->userId.view(), "amy");
    EXPECT_EQ(lists.users.member(1)->userId.view(), "ben");
    EXPECT_EQ(host.calls, std::vector<std::string>{"roomMembers"});

    MsgRoomUpdate other;
    other.room = 4;
    // Room 4 is not the shown room, so its update asks for nothing.
    deliverGame(other);
    EXPECT_EQ(sentOf(MsgRoomInfoRequest::kSignal), 0);
    MsgRoomUpdate shown;
    shown.room = 3;
    shown.players = 2;
    // An update of shown room 3 stores the new player count and sends exactly one info request for
    // room 3 on the game slot.
    deliverGame(shown);
    ASSERT_EQ(sink.sent.size(), 1u);
    MsgRoomInfoRequest request;
    ASSERT_TRUE(sink.sent[0].read(request));
    EXPECT_EQ(request.room, 3);
    EXPECT_EQ(sink.sent[0].slot, kGameSlot);
    EXPECT_EQ(lists.rooms.find(3)->players, 2);
}

}  // namespace
}  // namespace zembla::test
