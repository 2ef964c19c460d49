// The lobby's commands over its stores, with a host that records and a sink that counts.
#include "lobby/LobbyCommands.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lobby/CountingSink.h"  // tests/lobby
#include "net/MessageHeader.h"
#include "protocol/RoomMessages.h"

namespace zembla {
namespace {

using testkit::CountingSink;

// Serves as both the lobby host and the find-result view. Its creation dialog counts each call and
// returns nothing, as a cancelled dialog would.
struct Host final : NullLobbyHost, FindResultView {
    std::vector<std::string> shown;
    int creates = 0;
    std::optional<NewRoomChoice> createRoomDialog() override { return ++creates, std::nullopt; }
    void showFindResult(std::string_view t) override { shown.emplace_back(t); }
};

// secret and playing default to 0, giving an open room that is waiting.
RoomInfo room(int32_t n, int16_t players, int16_t max, uint8_t secret = 0, uint8_t playing = 0) {
    RoomInfo r;
    r.room = n, r.players = players, r.maxPlayers = max, r.secret = secret, r.playing = playing;
    return r;
}

struct LobbyCommandsTest : ::testing::Test {
    SessionState session;
    CountingSink sink;
    RoomListStore rooms;
    UserListStore users;
    Host host;
    // Declared last, so the stores, sink and host it is given are built before it.
    LobbyCommands commands{session, sink, rooms, users, host, host};
};

// Room 1 is full, room 2 secret and room 3 playing, so none qualifies, and quickStart opens the
// creation dialog instead of sending. Of 9 and 5, added later, 9 comes first in the list and is
// taken.
TEST_F(LobbyCommandsTest, QuickStartTakesTheFirstOpenWaitingRoomInListOrderElseCreates) {
    rooms.add(room(1, 2, 2));
    rooms.add(room(2, 1, 4, 1));
    rooms.add(room(3, 1, 4, 0, 1));
    EXPECT_EQ(LobbyCommands::quickStartRoom(rooms), nullptr);
    commands.quickStart();
    EXPECT_EQ(host.creates, 1);
    EXPECT_TRUE(sink.signals.empty());
    EXPECT_EQ(session.requestPending, 0) << "a cancelled creation leaves the way free";
    rooms.add(room(9, 1, 4));
    rooms.add(room(5, 1, 4));
    EXPECT_EQ(LobbyCommands::quickStartRoom(rooms)->room, 9) << "list order, not the lowest number";
    commands.quickStart();
    EXPECT_EQ(sink.signals, std::vector<int16_t>{MsgRoomJoin::kSignal});
    EXPECT_TRUE(commands.busy());
    EXPECT_FALSE(commands.joinRoom(5)) << "a second join while the first is pending";
    EXPECT_EQ(sink.signals.size(), 1u);
}

// Rooms -1 and 77 are not in the list. Neither they nor the secret room send anything or leave a
// request pending.
TEST_F(LobbyCommandsTest, ASecretRoomCancelledAtItsPasswordSendsNothing) {
    rooms.add(room(4, 1, 4, 1));
    EXPECT_FALSE(commands.joinRoom(4));
    EXPECT_FALSE(commands.joinRoom(-1));
    EXPECT_FALSE(commands.joinRoom(77));
    EXPECT_TRUE(sink.signals.empty());
    EXPECT_FALSE(commands.busy());
}

// The user found by nickname is reported with their room number and becomes the selected user. An
// unknown name gives kNotInChannel.
TEST_F(LobbyCommandsTest, FindSaysWhereTheUserIsOrThatHeIsNotInThisChannel) {
    UserListEntry u;
    u.serial = 3, u.place = 3, u.room = 12;
    u.userId.set("kim");
    u.nickname.set("김철수");
    users.add(u);
    commands.findUser("김철수");
    commands.findUser("nobody");
    EXPECT_EQ(host.shown, (std::vector<std::string>{"[김철수]님은 12방에 있습니다",
                                                    std::string(LobbyCommands::kNotInChannel)}));
    EXPECT_EQ(users.selectedId(), "kim");
}

}  // namespace
}  // namespace zembla
