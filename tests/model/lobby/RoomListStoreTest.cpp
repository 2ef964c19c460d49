/*
 * Checks the lobby room list: adding, updating and removing rooms by number, the waiting-only
 * filter, and the view capped at eighty rows over the stored rooms. It also covers sorting with a
 * direction kept per key, row selection and the pointer's row, and the ListScroll model with its
 * thumb position. TextOrder's case folding is tested on its own, and the title sort shows that
 * same folding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/lobby/RoomListStore.h"
#include "model/lobby/TextOrder.h"

namespace zembla {
namespace {

// Builds a room with the given number, title, player counts and playing flag; the defaults make an
// open room with one of four seats taken.
RoomInfo room(int32_t number, const char* title = "room", int16_t players = 1, int16_t maxPlayers = 4,
              uint8_t playing = 0) {
    RoomInfo r;
    r.room = number;
    r.title.setBytes(title);
    r.players = players;
    r.maxPlayers = maxPlayers;
    r.playing = playing;
    return r;
}

// Room numbers of the rows the view shows, in view order.
std::vector<int32_t> viewNumbers(const RoomListStore& s) {
    std::vector<int32_t> out;
    for (int i = 0; i < s.shownCount(); ++i) out.push_back(s.viewRow(i)->room);
    return out;
}

TEST(RoomListStore, AddRefusesADuplicateAndKeepsTheStoredRoom) {
    RoomListStore s;
    EXPECT_TRUE(s.add(room(5, "first")));
    // A second add with the same number returns false, and the first title stays.
    EXPECT_FALSE(s.add(room(5, "second")));
    EXPECT_EQ(s.find(5)->title.view(), "first");
    EXPECT_EQ(s.find(-5), nullptr);
    EXPECT_EQ(s.find(6), nullptr);
    s.remove(6);  // unknown: nothing
    s.remove(5);
    EXPECT_EQ(s.shownCount(), 0);
    s.remove(5);  // empty store: nothing
}

TEST(RoomListStore, UpdateCopiesTheChangeableFieldsOnly) {
    RoomListStore s;
    RoomInfo r = room(3, "title");
    r.masterNickname.setBytes("host");
    r.secret = 1;
    r.superRoom = 1;
    s.add(r);
    MsgRoomUpdate u;
    u.room = 3;
    u.masterId.setBytes("newhost");
    u.masterNickname.setBytes("ignored");
    u.players = 4;
    u.maxPlayers = 6;
    u.playing = 1;
    u.itemMode = 1;
    u.gameMode = 1;
    u.pictures = 10;
    s.update(u);
    // The title, master nickname, secret and super-room flags stay as added; only the master id,
    // player counts, playing flag, modes and picture count follow the update.
    const RoomInfo* got = s.find(3);
    EXPECT_EQ(got->masterId.view(), "newhost");
    EXPECT_EQ(got->masterNickname.view(), "host");
    EXPECT_EQ(got->title.view(), "title");
    EXPECT_EQ(got->secret, 1);
    EXPECT_EQ(got->superRoom, 1);
    EXPECT_EQ(got->players, 4);
    EXPECT_EQ(got->maxPlayers, 6);
    EXPECT_EQ(got->playing, 1);
    EXPECT_EQ(got->itemMode, 1);
    EXPECT_EQ(got->gameMode, 1);
    EXPECT_EQ(got->pictures, 10);

    u.room = 9;  // not listed: nothing is added
    s.update(u);
    EXPECT_EQ(s.rooms().size(), 1u);
}

TEST(RoomListStore, ScrollingStartsAtThirteenRoomsAndTheWaitingViewAtTwelve) {
    RoomListStore s;
    for (int i = 1; i <= 12; ++i) s.add(room(i));
    // Twelve rooms fit on the screen, so scrolling is off and lineDown leaves the top at 0.
    EXPECT_FALSE(s.scroll().enabled());
    s.scroll().lineDown();
    EXPECT_EQ(s.scroll().top(), 0);

    s.add(room(13));
    EXPECT_TRUE(s.scroll().enabled());
    // With thirteen rooms the top can reach only 1, so the second lineDown does nothing.
    s.scroll().lineDown();
    s.scroll().lineDown();
    EXPECT_EQ(s.scroll().top(), 1);
    EXPECT_EQ(s.screenRow(0)->room, 2);
    // The screen holds rows 0 to 11, so row 12 is past it.
    EXPECT_EQ(s.screenRow(12), nullptr);
    s.remove(13);  // the top row is clamped back
    EXPECT_EQ(s.scroll().top(), 0);

    // Thirty rooms, twelve of them waiting (open and not full).
    RoomListStore w;
    // Rooms 1 to 12 have one of four seats taken, rooms 13 to 30 are full, and rooms 26 to 30 are
    // also playing, so exactly twelve wait.
    for (int i = 1; i <= 30; ++i) {
        bool waits = i <= 12;
        w.add(room(i, "r", waits ? 1 : 4, 4, i > 25 ? 1 : 0));
    }
    w.setWaitingOnly(true);
    EXPECT_EQ(w.shownCount(), 12);
    // The waiting view turns scrolling on at twelve rows, yet its top cannot move because twelve
    // rows still fit.
    EXPECT_TRUE(w.scroll().enabled());
    w.scroll().lineDown();
    w.scroll().pageDown(12);
    EXPECT_EQ(w.scroll().top(), 0);
}

TEST(RoomListStore, WaitingViewShowsOpenRoomsThatAreNotFull) {
    RoomListStore s;
    s.add(room(1, "full", 4, 4));
    s.add(room(2, "playing", 2, 4, 1));
    RoomInfo secret = room(3, "secret", 1, 4);
    secret.secret = 1;
    s.add(secret);
    s.add(room(4, "open", 3, 4));
    s.setWaitingOnly(true);
    // The secret room stays in the waiting view, while the full room and the playing room leave
    // it.
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{3, 4}));
    s.setWaitingOnly(false);
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(RoomListStore, StoreAndViewStopAtEightyRows) {
    RoomListStore s;
    for (int i = 1; i <= 85; ++i) s.add(room(i));
    EXPECT_EQ(s.rooms().size(), 85u);
    // Eighty-five rooms are stored but the view shows only kViewRows, the last of them room 80.
    EXPECT_EQ(s.shownCount(), RoomListStore::kViewRows);
    EXPECT_EQ(s.viewRow(79)->room, 80);
    EXPECT_EQ(s.viewRow(80), nullptr);
}

TEST(RoomListStore, EachKeyFlipsItsOwnDirectionFirst) {
    RoomListStore s;
    s.add(room(2, "b", 3));
    s.add(room(7, "A", 1));
    s.add(room(4, "c", 4));
    s.sortBy(RoomSortKey::Players);  // first click: the fullest first
    EXPECT_EQ(s.direction(RoomSortKey::Players), 0);
    // The Players key starts descending by player count: 4, 3, then 1 player.
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{4, 2, 7}));
    s.sortBy(RoomSortKey::Players);
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{7, 2, 4}));

    s.sortBy(RoomSortKey::Title);  // its own direction, still untouched: descending
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{4, 2, 7}));
    s.sortBy(RoomSortKey::Title);  // "A" sorts as "a"
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{7, 2, 4}));
    s.sortBy(RoomSortKey::Number);
    // Number also starts descending on its first click: 7, 4, 2.
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{7, 4, 2}));

    s.add(room(1));  // appended after a sort until the next one
    EXPECT_EQ(s.viewRow(3)->room, 1);
}

TEST(RoomListStore, ByteKeysCompareSigned) {
    RoomListStore s;
    RoomInfo high = room(1);
    high.pictures = 200;  // -56 as a signed byte
    RoomInfo low = room(2);
    low.pictures = 6;
    s.add(high);
    s.add(low);
    s.sortBy(RoomSortKey::Pictures);
    s.sortBy(RoomSortKey::Pictures);  // ascending
    // Ascending on signed bytes puts room 1 (-56) before room 2 (6).
    EXPECT_EQ(viewNumbers(s), (std::vector<int32_t>{1, 2}));
}

TEST(TextOrder, FoldsAsciiLettersOnlyAndKeepsDoubleByteCharactersWhole) {
    // ASCII letters fold, so these two compare equal.
    EXPECT_EQ(TextOrder::compare("Abc", "aBC"), 0);
    EXPECT_LT(TextOrder::compare("abc", "abd"), 0);
    // A prefix sorts before the longer text.
    EXPECT_LT(TextOrder::compare("ab", "abc"), 0);
    EXPECT_GT(TextOrder::compare("b", "A"), 0);
    EXPECT_GT(TextOrder::compare("\xB0\xA1", "z"), 0);  // Hangul after ASCII
    // Second bytes 'A' and 'a' of two different double-byte characters stay apart.
    EXPECT_LT(TextOrder::compare("\x81\x41", "\x81\x61"), 0);
    // Two empty texts compare equal.
    EXPECT_EQ(TextOrder::compare("", ""), 0);
}

TEST(RoomListStore, SelectionTogglesAndAsksForMembersOnRelease) {
    RoomListStore s;
    s.add(room(8));
    s.add(room(0));  // a row without a positive number cannot be selected
    // Pressing row 0 selects room 8, and the release then asks for its members.
    s.pressRow(0);
    EXPECT_EQ(s.selectedRoom(), 8);
    ASSERT_TRUE(s.releaseRequest());
    EXPECT_EQ(s.releaseRequest()->room, 8);
    s.pressRow(0);  // the selected row again: deselected, no request
    EXPECT_EQ(s.selectedRoom(), -1);
    EXPECT_FALSE(s.releaseRequest());
    // Row 1 holds room 0 and row 5 is empty, so neither press selects anything.
    s.pressRow(1);
    s.pressRow(5);  // empty rows
    EXPECT_EQ(s.selectedRoom(), -1);
    // The context menu opens only on a row whose room can be selected.
    EXPECT_FALSE(s.contextRow(1));
    EXPECT_TRUE(s.contextRow(0));
    EXPECT_EQ(s.doubleClickRow(1), 0);  // a double click joins any non-negative number
    // An empty row gives -1.
    EXPECT_EQ(s.doubleClickRow(4), -1);
    // clear() also drops the selection.
    s.clear();
    EXPECT_EQ(s.selectedRoom(), -1);
}

TEST(RoomListStore, RowsUnderThePointer) {
    // Rows start at y 40 and are 34 pixels high, so row 0 spans y 40 to 73, and x runs from 16 to
    // 654 inclusive.
    EXPECT_EQ(RoomListStore::rowAt(16, 40), 0);
    EXPECT_EQ(RoomListStore::rowAt(654, 73), 0);
    EXPECT_EQ(RoomListStore::rowAt(100, 74), 1);
    // Twelve rows end at y 447, so y 448 is past the list.
    EXPECT_EQ(RoomListStore::rowAt(100, 40 + 34 * 12), -1);
    EXPECT_EQ(RoomListStore::rowAt(15, 50), -1);
    EXPECT_EQ(RoomListStore::rowAt(655, 50), -1);
}

TEST(ListScroll, ThumbFollowsTheTopRowAndTheDragMapsBack) {
    // Twelve visible rows over 22 items leave a highest top of 10.
    ListScroll sc(12);
    sc.setCount(22, true);
    // At top 0 the thumb sits at the track start, 54.
    EXPECT_EQ(sc.thumbTop(54, 371, 21), 54);
    sc.setTop(10);
    // At the highest top the thumb is 350 = 371 - 21 pixels down.
    EXPECT_EQ(sc.thumbTop(54, 371, 21), 54 + 350);
    sc.setTop(5);
    // Top 5 is half of 10, so the thumb is 175 pixels down.
    EXPECT_EQ(sc.thumbTop(54, 371, 21), 54 + 175);
    // Dragging to that same position maps back to top 5.
    sc.dragThumb(54 + 175, 54, 371, 21);
    EXPECT_EQ(sc.top(), 5);
    sc.dragThumb(10000, 54, 371, 21);  // kept inside the track
    EXPECT_EQ(sc.top(), 10);
    // Paging up twelve from top 10 stops at 0, and paging down stops at 10.
    sc.pageUp(12);
    EXPECT_EQ(sc.top(), 0);
    sc.pageDown(12);
    EXPECT_EQ(sc.top(), 10);
}

}  // namespace
}  // namespace zembla
