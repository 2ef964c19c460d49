/*
 * Checks the lobby user list, keyed by serial with lookups by id and nickname. It covers the
 * all-users, waiting-users and room-members modes, a selection that follows its user as rows move
 * or leave the view, and one sort direction shared by every key. InviteLists keeps a waiting list
 * and an all-users list in step, ticking a user in both and dropping him from the waiting one when
 * he enters a room. A last test stores more than 32767 users to check view positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lobby/InviteLists.h"
#include "model/lobby/UserListStore.h"

namespace zembla {
namespace {

// Builds a user whose nickname is "n" followed by the id; place 1, the default, counts as waiting,
// and place 3 does not.
UserListEntry user(int32_t serial, const std::string& id, int16_t place = 1, int32_t roomNo = 0) {
    UserListEntry u;
    u.serial = serial;
    u.userId.setBytes(id);
    u.nickname.setBytes("n" + id);
    u.place = place;
    u.room = roomNo;
    return u;
}

// Ids of the rows the view shows, in view order.
std::vector<std::string> viewIds(const UserListStore& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s.shownCount(); ++i) out.emplace_back(s.viewRow(i)->userId.view());
    return out;
}

TEST(UserListStore, AddUpdateRemoveAndLookups) {
    UserListStore s;
    EXPECT_TRUE(s.add(user(1, "amy")));
    // Serials are the key, so a second user with serial 1 is refused.
    EXPECT_FALSE(s.add(user(1, "other")));
    EXPECT_TRUE(s.add(user(2, "ben")));
    EXPECT_EQ(s.findBySerial(1)->userId.view(), "amy");
    EXPECT_EQ(s.findById("ben")->serial, 2);
    // Lookup by id is case sensitive.
    EXPECT_EQ(s.findById("Ben"), nullptr);
    EXPECT_EQ(s.findByNickname("namy")->serial, 1);
    // An empty nickname finds no one.
    EXPECT_EQ(s.findByNickname(""), nullptr);

    UserListEntry moved = user(2, "ben", 3, 12);
    moved.nickname.setBytes("kept");
    moved.wins = 5;
    // update() copies room, place and wins but keeps the stored nickname.
    EXPECT_TRUE(s.update(moved));
    EXPECT_EQ(s.findBySerial(2)->room, 12);
    EXPECT_EQ(s.findBySerial(2)->wins, 5);
    EXPECT_EQ(s.findBySerial(2)->nickname.view(), "nben");  // the nickname is not updated
    // A negative serial makes update() return false.
    EXPECT_FALSE(s.update(user(-1, "x")));
    EXPECT_TRUE(s.update(user(9, "nobody")));  // unknown: true, nothing added
    EXPECT_EQ(s.users().size(), 2u);

    // Removing an unknown serial does nothing.
    s.remove(9);
    s.remove(1);
    EXPECT_EQ(viewIds(s), (std::vector<std::string>{"ben"}));
}

TEST(UserListStore, ScrollingFromTheTenthUserAndTheWaitingFilter) {
    UserListStore s;
    for (int i = 0; i < 9; ++i) s.add(user(i, "u" + std::to_string(i)));
    // Nine users fit, so the tenth turns scrolling on and the top can reach only 1.
    EXPECT_FALSE(s.scroll().enabled());
    s.add(user(9, "u9"));
    EXPECT_TRUE(s.scroll().enabled());
    s.scroll().pageDown(9);
    EXPECT_EQ(s.scroll().top(), 1);

    UserListStore w;
    // Every fourth user is waiting, so five show, too few to scroll.
    for (int i = 0; i < 20; ++i) w.add(user(i, "w" + std::to_string(i), i % 4 == 0 ? 1 : 3));
    w.setMode(UserListStore::kWaitingUsers);
    EXPECT_EQ(w.shownCount(), 5);
    EXPECT_FALSE(w.scroll().enabled());
    EXPECT_EQ(viewIds(w), (std::vector<std::string>{"w0", "w4", "w8", "w12", "w16"}));
}

TEST(UserListStore, SelectionFollowsTheUserAndClearsWhenHeLeavesTheView) {
    UserListStore s;
    s.add(user(1, "amy"));
    s.add(user(2, "ben"));
    s.add(user(3, "cat"));
    s.pressRow(1);
    EXPECT_EQ(s.selectedId(), "ben");
    s.remove(1);  // the rows move up; the selection follows ben
    EXPECT_EQ(s.selectedIndex(), 0);
    EXPECT_EQ(s.selectedUser(false)->serial, 2);
    EXPECT_EQ(s.selectedUser(true), nullptr);  // a request is pending

    s.setMode(UserListStore::kWaitingUsers);
    s.update(user(2, "ben", 3, 4));  // moves into a room while waiting users show
    // Ben leaves the waiting view, and his selection clears with him.
    EXPECT_EQ(s.selectedIndex(), -1);
    EXPECT_EQ(s.selectedId(), "");

    s.setMode(UserListStore::kAllUsers);
    // With amy gone, ben is row 0 and cat is row 1.
    s.pressRow(1);
    EXPECT_EQ(s.selectedId(), "cat");
    s.remove(3);  // the selected user leaves
    EXPECT_EQ(s.selectedIndex(), -1);
    s.pressRow(0);
    s.pressRow(7);  // an empty row clears it
    EXPECT_EQ(s.selectedIndex(), -1);

    // Selecting by id finds ben at row 0, and an empty id leaves the selection as it was.
    s.selectById("ben");
    EXPECT_EQ(s.selectedIndex(), 0);
    s.selectById("");
    EXPECT_EQ(s.selectedId(), "ben");
}

TEST(UserListStore, SelectingByIdPutsTheUserOnTop) {
    UserListStore s;
    for (int i = 0; i < 20; ++i) s.add(user(i, "u" + std::to_string(i)));
    // The selected user's row becomes the top row.
    s.selectById("u6");
    EXPECT_EQ(s.scroll().top(), 6);
    s.selectById("u19");
    EXPECT_EQ(s.scroll().top(), 11);  // as far as the rows go
    EXPECT_EQ(s.selectedIndex(), 19);
}

TEST(UserListStore, SortKeysShareOneDirection) {
    UserListStore s;
    s.add(user(1, "bob", 3, 5));
    s.add(user(2, "Amy", 3, 9));
    s.add(user(3, "cid", 3, 1));
    s.sortBy(UserSortKey::Id);  // first click: descending
    EXPECT_EQ(viewIds(s), (std::vector<std::string>{"cid", "bob", "Amy"}));
    s.sortBy(UserSortKey::Room);  // the shared byte flips back: ascending
    EXPECT_EQ(s.direction(), 1);
    // By room, cid (1), bob (5) and Amy (9) are ascending, the same order the id sort gave.
    EXPECT_EQ(viewIds(s), (std::vector<std::string>{"cid", "bob", "Amy"}));
    // The next click flips the shared direction again: rooms 9, 5, 1.
    s.sortBy(UserSortKey::Room);
    EXPECT_EQ(viewIds(s), (std::vector<std::string>{"Amy", "bob", "cid"}));
}

TEST(UserListStore, RoomMembersArePackedAndSelectedApart) {
    UserListStore s;
    s.add(user(1, "amy"));
    RoomInfo r;
    r.room = 17;
    // Only seats 2 and 5 hold a user, and the other seats stay default.
    UserInfo members[kSeats];
    members[2].userId.setBytes("p2");
    members[2].serial = 4;
    members[5].userId.setBytes("p5");
    members[5].serial = 6;
    s.showRoom(r, members);
    EXPECT_EQ(s.mode(), UserListStore::kRoomMembers);
    EXPECT_EQ(s.shownRoomNumber(), 17);
    // The two members are packed into positions 0 and 1 in seat order.
    EXPECT_EQ(s.memberCount(), 2);
    EXPECT_EQ(s.member(0)->userId.view(), "p2");
    EXPECT_EQ(s.member(1)->userId.view(), "p5");
    EXPECT_EQ(s.member(2), nullptr);
    s.pressMember(1);
    EXPECT_EQ(s.selectedMember()->serial, 6);
    EXPECT_EQ(s.selectedUser(false), nullptr);  // list commands do not act in mode 3
    // A position past the members clears the member selection.
    s.pressMember(4);
    EXPECT_EQ(s.selectedMember(), nullptr);
    s.add(user(2, "ben"));  // the list still changes underneath
    s.setMode(UserListStore::kAllUsers);
    // Back in the all-users mode both added users show, and no room is shown.
    EXPECT_EQ(s.shownCount(), 2);
    EXPECT_EQ(s.shownRoomNumber(), -1);
}

TEST(InviteLists, TicksStayInStepAcrossBothLists) {
    InviteLists lists;
    // Amy and cat are waiting, so each goes into both lists.
    lists.add(user(1, "amy", 1));
    lists.add(user(2, "ben", 3, 5));  // in a room: only the all-users list
    lists.add(user(3, "cat", 1));
    using W = InviteLists::Which;
    EXPECT_EQ(lists.list(W::Waiting).entries().size(), 2u);
    EXPECT_EQ(lists.list(W::All).entries().size(), 3u);

    EXPECT_TRUE(lists.pressRow(W::Waiting, 1));  // cat
    // Ticking cat in the waiting list ticks him in the all-users list too.
    EXPECT_EQ(lists.list(W::All).findBySerial(3)->chosen, 1);
    EXPECT_TRUE(lists.pressRow(W::All, 2));  // cat again: unticked in both
    EXPECT_EQ(lists.list(W::Waiting).findBySerial(3)->chosen, 0);
    EXPECT_FALSE(lists.pressRow(W::All, 4));  // an empty row
    // The empty row also clears the selection.
    EXPECT_EQ(lists.list(W::All).selectedIndex(), -1);

    lists.list(W::All).select(1);  // ben, through the menu's "invite"
    // Inviting the selected row ticks ben.
    EXPECT_TRUE(lists.inviteSelected(W::All));
    lists.pressRow(W::Waiting, 0);  // amy
    std::vector<UserListEntry> chosen;
    // chosenUsers gives the ticked users in store order, amy then ben, whichever list ticked them.
    lists.list(W::All).chosenUsers(chosen);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].serial, 1);
    EXPECT_EQ(chosen[1].serial, 2);

    // Amy leaves the lobby for a room: she leaves the waiting list.
    EXPECT_TRUE(lists.update(user(1, "amy", 3, 8)));
    EXPECT_EQ(lists.list(W::Waiting).findBySerial(1), nullptr);
    EXPECT_EQ(lists.list(W::All).findBySerial(1)->user.room, 8);
    EXPECT_FALSE(lists.update(user(3, "cat", 1)));
    // Removal by id works once, and the second call finds no cat.
    EXPECT_TRUE(lists.removeById("cat"));
    EXPECT_FALSE(lists.removeById("cat"));
}

TEST(InviteUserStore, HoldsAtMostTheRowsItCanShow) {
    InviteUserStore all(false);
    // The all-users store takes kCapacity users whatever their place and refuses one more.
    for (int i = 0; i < InviteUserStore::kCapacity; ++i)
        EXPECT_TRUE(all.add(user(i, "u" + std::to_string(i), 3)));
    EXPECT_FALSE(all.add(user(999, "late")));
    // The waiting store takes only place 1 and refuses places 2 and 3.
    InviteUserStore waiting(true);
    EXPECT_FALSE(waiting.add(user(1, "busy", 3)));
    EXPECT_FALSE(waiting.add(user(2, "odd", 2)));
    EXPECT_TRUE(waiting.add(user(3, "idle", 1)));
}

}  // namespace
}  // namespace zembla

namespace zembla {
namespace {

// The view keeps store positions as full integers: a user stored past
// position 32767 is still the one shown (not a position that wrapped negative).
TEST(UserListStore, AWaitingUserStoredPastThirtyTwoThousandIsShown) {
    UserListStore s;
    // 32800 users in rooms fill store positions 0 to 32799.
    for (int i = 0; i < 32800; ++i) s.add(user(i, "r" + std::to_string(i), UserListStore::kInRoom, 1));
    // The only waiting user sits at position 32800, past 32767.
    s.add(user(40000, "waiting"));
    s.setMode(UserListStore::kWaitingUsers);
    ASSERT_EQ(s.shownCount(), 1);
    EXPECT_EQ(s.viewRow(0)->userId.view(), "waiting");
}

}  // namespace
}  // namespace zembla
