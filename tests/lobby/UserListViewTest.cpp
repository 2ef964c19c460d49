// The user list in the window tree: profiles asked for by double click,
// the menu's whisper going to the lobby, the shared sort direction through
// the headers, and the room members' panel with its nickname bubble.
#include "LobbyListsFixture.h"
#include "protocol/LobbyMessages.h"

namespace zembla::test {
namespace {

constexpr int kLeft = 720, kTop = 145;
int rowY(int r) {
    return kTop + 45 + 34 * r + 17;
}
int memberY(int slot) {
    return kTop + 113 + 34 * slot + 17;
}

UserListEntry user(int32_t serial, const char* id, int16_t place = UserListStore::kInLobby) {
    UserListEntry u;
    u.serial = serial;
    u.userId.setBytes(id);
    u.nickname.setBytes(id);
    u.place = place;
    return u;
}

class UserListViewTest : public LobbyListsTest {
  protected:
    UserListStore& users() { return models.users; }
    void addUsers(std::initializer_list<UserListEntry> list) {
        for (const UserListEntry& u : list) users().add(u);
        lists->usersChanged();
    }
};

TEST_F(UserListViewTest, ADoubleClickAsksForTheProfileOnceWhileTheAnswerIsAwaited) {
    addUsers({user(5, "amy"), user(6, "ben")});
    doubleClick(kLeft + 100, rowY(1));
    ASSERT_EQ(sink.count(MsgProfileRequest::kSignal), 1);
    MsgProfileRequest sent;
    std::memcpy(&sent.serial, sink.sent[0].data() + kHeaderSize, 4);
    EXPECT_EQ(sent.serial, 6);
    EXPECT_EQ(session.requestPending, 1);
    doubleClick(kLeft + 100, rowY(0));
    EXPECT_EQ(sink.count(MsgProfileRequest::kSignal), 1);
    doubleClick(kLeft + 100, rowY(4));  // an empty row asks nothing
    session.requestPending = 0;
    doubleClick(kLeft + 100, rowY(4));
    EXPECT_EQ(sink.count(MsgProfileRequest::kSignal), 1);
}

TEST_F(UserListViewTest, TheMenuSelectsTheUserAndSendsTheWhisperToTheLobby) {
    addUsers({user(5, "amy"), user(6, "ben")});
    click(kLeft + 100, rowY(1), SDL_BUTTON_RIGHT);
    ASSERT_TRUE(lists->userList().menu().isOpen());
    EXPECT_EQ(users().selectedId(), "ben");
    const int itemY = rowY(1) + 1 + CPopupMenu::kItemHeight + 5;  // "귓말하기"
    move(kLeft + 110, itemY);
    click(kLeft + 110, itemY);
    EXPECT_EQ(lobby.commands, std::vector<int>{CUserListView::kWhisper});
}

TEST_F(UserListViewTest, TheHeadersShareOneDirection) {
    addUsers({user(1, "amy", 3), user(2, "cy", 1), user(3, "ben", 3)});
    users().findBySerial(1);
    click(kLeft + 10 + 20, kTop + 9 + 10);  // id: descending first
    EXPECT_EQ(users().viewRow(0)->userId.view(), "cy");
    click(kLeft + 198 + 20, kTop + 9 + 10);  // room: ascending, the direction is shared
    EXPECT_EQ(users().direction(), 1);
    EXPECT_EQ(users().viewRow(0)->userId.view(), "cy");
}

TEST_F(UserListViewTest, RoomMembersArePackedAndACutNicknameShowsItsBubbleAfterHalfASecond) {
    RoomInfo room;
    room.room = 12;
    UserInfo members[kSeats];
    members[1].serial = 4, members[1].userId.setBytes("short"), members[1].nickname.setBytes("short");
    members[4].serial = 7, members[4].userId.setBytes("long");
    members[4].nickname.setBytes("WWWWWWWWWWWWWWWWWWWWWWW");
    users().showRoom(room, members);
    lists->roomMembersShown();

    move(kLeft + 60, memberY(0));  // the short nickname
    clock.set(10'000);
    lists->userList().paintPage();
    clock.set(12'000);
    lists->userList().paintPage();
    EXPECT_FALSE(lists->userList().bubbleShown());

    move(kLeft + 60, memberY(1));  // the long one, packed into the second row
    EXPECT_EQ(lists->userList().hoveredRow(), 1);
    lists->userList().paintPage();
    clock.set(12'499);
    lists->userList().paintPage();
    EXPECT_FALSE(lists->userList().bubbleShown());
    clock.set(12'500);
    lists->userList().paintPage();
    EXPECT_TRUE(lists->userList().bubbleShown());

    click(kLeft + 60, memberY(1));
    EXPECT_EQ(users().selectedMember()->serial, 7);
    click(kLeft + 60, memberY(3));  // an empty slot clears the selection
    EXPECT_EQ(users().selectedMember(), nullptr);
    click(kLeft + 216 + 10, kTop + 335 + 10);  // the join button
    EXPECT_EQ(lobby.commands, std::vector<int>{CUserListView::kJoinShownRoom});
}

}  // namespace
}  // namespace zembla::test
