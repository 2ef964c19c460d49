// The room list in the window tree: what it draws, how the mouse selects,
// scrolls, sorts and opens its menu, and what reaches the lobby and the server.
#include "LobbyListsFixture.h"
#include "lobby/ListText.h"
#include "protocol/RoomMessages.h"

namespace zembla::test {
namespace {

// Screen row r of the room list, on the page.
constexpr int kLeft = 20, kTop = 117;
int rowY(int r) {
    return kTop + 40 + 34 * r + 17;
}

RoomInfo room(int32_t number, int16_t players = 1, int16_t maxPlayers = 4, uint8_t playing = 0) {
    RoomInfo r;
    r.room = number;
    r.title.setBytes("room");
    r.masterNickname.setBytes("host");
    r.players = players;
    r.maxPlayers = maxPlayers;
    r.playing = playing;
    r.pictures = 8;
    return r;
}

class RoomListWndTest : public LobbyListsTest {
  protected:
    RoomListStore& rooms() { return models.rooms; }
    void addRooms(int n) {
        for (int i = 1; i <= n; ++i) rooms().add(room(i, int16_t(i % 4 + 1)));
        lists->roomsChanged();
    }
    const CPage& page() {
        lists->roomList().paintPage();
        return lists->roomList().listPage();
    }
    // Pixels of the list's page inside r that have colour c.
    int count(const Rect& r, uint16_t c) {
        const CPage& p = page();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += p.pixel(x, y) == c;
        return n;
    }
};

TEST_F(RoomListWndTest, TheStateIconShowsFullOrPlayingAndPrivacyAndASuperRoomIsDrawnInItsColour) {
    RoomInfo full = room(1, 4, 4);
    RoomInfo fullPrivate = room(2, 6, 6);
    fullPrivate.secret = 1;
    RoomInfo playing = room(3, 2, 4, 1);
    RoomInfo super = room(4);
    super.superRoom = 1;
    for (const RoomInfo& r : {full, fullPrivate, playing, super, room(5)}) rooms().add(r);
    lists->roomsChanged();
    const CPage& p = page();
    const int expected[] = {3, 7, 3, 0, 0};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(p.pixel(16 + 6 + 13, 40 + 34 * r + 7 + 13), iconColour(expected[r])) << r;
    const uint16_t superInk = colourRef(CLobbyListWnd::kSuperRoomColour);
    const uint16_t ink = colourRef(CLobbyListWnd::kTextColour);
    const Rect superRow{39, 40 + 34 * 3, 655, 40 + 34 * 4};
    const Rect plainRow{39, 40 + 34 * 4, 655, 40 + 34 * 5};
    EXPECT_GT(count(superRow, superInk), 20);
    EXPECT_EQ(count(superRow, ink), 0);
    EXPECT_GT(count(plainRow, ink), 20);
    EXPECT_EQ(count(plainRow, superInk), 0);
}

TEST_F(RoomListWndTest, ALongTitleAndHostStayInsideTheirColumns) {
    RoomInfo r = room(79);
    r.title.setBytes(std::string(31, 'H'));
    r.masterNickname.setBytes(std::string(23, 'M'));
    r.room = -2000000000;  // a number far wider than its column
    rooms().add(r);
    lists->roomsChanged();
    const uint16_t ink = colourRef(CLobbyListWnd::kTextColour);
    EXPECT_GT(count({188, 48, 446, 62}, ink), 20);
    EXPECT_EQ(count({446, 40, 464, 74}, ink), 0);  // between the title and the host
    EXPECT_EQ(count({574, 40, 575, 74}, ink), 0);  // between the host and the players
    EXPECT_EQ(count({16, 40, 39, 74}, ink), 0);    // left of the number's box
    EXPECT_EQ(count({57, 40, 70, 74}, ink), 0);    // right of it
}

TEST_F(RoomListWndTest, APressTogglesTheSelectionAndOnlyAReleaseOnANewSelectionAsks) {
    addRooms(3);
    button(SDL_MOUSEBUTTONDOWN, kLeft + 300, rowY(1));
    EXPECT_EQ(rooms().selectedRoom(), 2);
    EXPECT_EQ(sink.count(MsgRoomInfoRequest::kSignal), 0);  // not before the release
    button(SDL_MOUSEBUTTONUP, kLeft + 300, rowY(1));
    ASSERT_EQ(sink.count(MsgRoomInfoRequest::kSignal), 1);
    MsgRoomInfoRequest sent;
    std::memcpy(&sent.room, sink.sent[0].data() + kHeaderSize, 4);
    EXPECT_EQ(sent.room, 2);

    click(kLeft + 300, rowY(1));  // the selected row again: deselected, nothing asked
    EXPECT_EQ(rooms().selectedRoom(), -1);
    EXPECT_EQ(sink.count(MsgRoomInfoRequest::kSignal), 1);
    click(kLeft + 300, rowY(5));  // an empty row
    EXPECT_EQ(sink.count(MsgRoomInfoRequest::kSignal), 1);
    EXPECT_EQ(count({13, 40 + 34, 658, 40 + 68}, kSelectedBar), 0);

    click(kLeft + 300, rowY(0));
    EXPECT_EQ(sink.count(MsgRoomInfoRequest::kSignal), 2);
    EXPECT_GT(count({13, 40, 658, 74}, kSelectedBar), 1000);
}

TEST_F(RoomListWndTest, ADoubleClickJoinsAndTheMenuForwardsItsCommandsToTheLobby) {
    addRooms(2);
    doubleClick(kLeft + 300, rowY(1));
    EXPECT_EQ(rooms().selectedRoom(), 2);
    EXPECT_EQ(lobby.commands, std::vector<int>{CLobbyListWnd::kJoin});

    lobby.commands.clear();
    click(kLeft + 300, rowY(6), SDL_BUTTON_RIGHT);  // no room there: no menu
    EXPECT_FALSE(lists->roomList().menu().isOpen());
    const int requests = sink.count(MsgRoomInfoRequest::kSignal);
    click(kLeft + 300, rowY(0), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(lists->roomList().menu().isOpen());
    EXPECT_EQ(rooms().selectedRoom(), 1);
    EXPECT_EQ(sink.count(MsgRoomInfoRequest::kSignal), requests);  // a right click asks nothing
    // The second item, "참여하기".
    const int itemY = kTop + rowY(0) - kTop + 1 + CPopupMenu::kItemHeight + 5;
    move(kLeft + 310, itemY);
    click(kLeft + 310, itemY);
    EXPECT_FALSE(lists->roomList().menu().isOpen());
    EXPECT_EQ(lobby.commands, std::vector<int>{CLobbyListWnd::kJoin});
}

TEST_F(RoomListWndTest, ScrollingByWheelArrowHoldTrackAndThumb) {
    addRooms(30);  // 18 rows below the first page
    const ListScroll& s = rooms().scroll();
    move(kLeft + 300, rowY(3));
    wheel(-1);
    EXPECT_EQ(s.top(), 1);
    wheel(1);
    wheel(1);
    EXPECT_EQ(s.top(), 0);

    // Held down arrow: one row every fourth 50 ms tick, one more on release.
    const int downX = kLeft + 667 + 10, downY = kTop + 424 + 10;
    move(downX, downY);
    button(SDL_MOUSEBUTTONDOWN, downX, downY);
    advance(150);
    EXPECT_EQ(s.top(), 0);
    advance(250);
    EXPECT_EQ(s.top(), 2);
    button(SDL_MOUSEBUTTONUP, downX, downY);
    EXPECT_EQ(s.top(), 3);

    // The track below the thumb pages down by twelve, at most to the last page.
    click(kLeft + 677, kTop + 400);
    EXPECT_EQ(s.top(), 15);
    click(kLeft + 677, kTop + 400);
    EXPECT_EQ(s.top(), 18);
    click(kLeft + 677, kTop + 60);
    EXPECT_EQ(s.top(), 6);

    // The thumb dragged to the top of the track.
    const int thumbY = kTop + lists->roomList().scrollBar().thumbTop() + 5;
    button(SDL_MOUSEBUTTONDOWN, kLeft + 677, thumbY);
    move(kLeft + 677, kTop, true);
    button(SDL_MOUSEBUTTONUP, kLeft + 677, kTop);
    EXPECT_EQ(s.top(), 0);
    EXPECT_EQ(lists->roomList().scrollBar().thumbTop(), 54);
}

TEST_F(RoomListWndTest, TwelveRoomsDoNotScrollAndTheFirstHeaderClickSortsDescending) {
    addRooms(12);
    move(kLeft + 300, rowY(3));
    wheel(-1);
    click(kLeft + 677, kTop + 424 + 10);
    EXPECT_EQ(rooms().scroll().top(), 0);

    click(kLeft + 575 + 10, kTop + 10);  // the players header
    EXPECT_EQ(rooms().screenRow(0)->players, 4);
    EXPECT_EQ(rooms().screenRow(11)->players, 1);
    click(kLeft + 575 + 10, kTop + 10);
    EXPECT_EQ(rooms().screenRow(0)->players, 1);

    click(kLeft + 488 + 10, kTop + 447 + 10);  // waiting rooms only
    EXPECT_TRUE(rooms().waitingOnly());
    EXPECT_EQ(rooms().shownCount(), 9);  // the three rooms with four of four are full
}

}  // namespace
}  // namespace zembla::test
