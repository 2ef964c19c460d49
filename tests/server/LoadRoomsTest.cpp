// The load test's rooms (--load-rooms) over a world without sockets
// (recording outbox, manual clock, fixed seed): they fill game server 1's
// channels in order, six of the server's own to a room, every room playing
// at once; a room starts its next match a few seconds after an end; and
// rooms beyond what the channels hold are not made, leaving nobody behind.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "RecordingOutbox.h"
#include "core/GameWorld.h"
#include "core/bots/LoadRooms.h"
#include "core/match/MatchPictures.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kTurn{250};  // the server loop's longest turn

// Game server 1 has two channels of twelve (two rooms of six each); game
// server 2 has one the load must never use.
class LoadWorld {
  public:
    LoadWorld() : random_(11) {
        std::string error;
        EXPECT_TRUE(
            ChannelLayout::parse("group 1 1 1 50 자유\nchannel 1 1 12\nchannel 1 2 12\n"
                                 "group 2 2 1 50 초보\nchannel 2 1 100\n",
                                 layout_, error))
            << error;
        roster_.emplace(layout_);
        std::vector<PictureRef> refs;
        PictureAreas areas;
        areas.width = 366;
        areas.height = 556;
        for (int a = 0; a < kPictureAreas; ++a)
            areas.areas[a] = HitRect{true, int16_t(30 * a + 5), 40, int16_t(30 * a + 30), 90};
        for (int orientation = 0; orientation < 2; ++orientation)
            for (int n = 1; n <= kMaxPictures; ++n) {
                refs.push_back(PictureRef{orientation, n, 1000});
                matches.pictures().add(orientation, n, areas);
            }
        pictures_.setPictures(refs);
        pictures_.setBaseAddress("http://127.0.0.1:1/data/pic");
        world_.emplace(
            GameWorld{*roster_, users_, rooms_, out, clock, random_, &pictures_, &matches, nullptr});
    }

    GameWorld& world() { return *world_; }
    const LiveChannel& channel(int group, int number) { return *roster_->find(group, number); }
    size_t users() const { return users_.size(); }

    // Turns of the server's loop for `span`; stops early when `until` holds.
    template <class F>
    bool live(milliseconds span, F until) {
        for (milliseconds t{0}; t < span; t += kTurn) {
            if (until()) return true;
            clock.advance(kTurn);
            matches.tick(world());
            load.tick(world());
        }
        return until();
    }
    // How many messages of M's kind reached the serial.
    template <class M>
    int count(int16_t serial) const {
        int n = 0;
        for (const auto& s : out.sent) n += s.serial == serial && s.signal == M::kSignal;
        return n;
    }

    RecordingOutbox out;
    ManualServerClock clock;
    MatchTable matches;
    LoadRooms load;

  private:
    ChannelLayout layout_;
    std::optional<ChannelRoster> roster_;
    UserDirectory users_;
    RoomTable rooms_;
    SeededRandom random_;
    RoomPictures pictures_;
    std::optional<GameWorld> world_;
};

TEST(LoadRoomsTest, ThreeRoomsOfSixPlayAtOnceAndStartAgainAfterAnEnd) {
    LoadWorld w;
    ASSERT_EQ(w.load.fill(w.world(), 3), 3);
    EXPECT_EQ(w.load.playing(w.world()), 3);
    EXPECT_EQ(w.matches.size(), 3u);
    // The first channel holds two rooms, the third room goes to the next one.
    EXPECT_EQ(w.channel(1, 1).members.size(), 12u);
    EXPECT_EQ(w.channel(1, 2).members.size(), 6u);
    EXPECT_TRUE(w.channel(2, 1).members.empty());
    std::vector<RoomId> ids = w.load.roomIds();
    for (RoomId id : ids) {
        const Room& room = *w.world().rooms.byId(id);
        EXPECT_EQ(room.occupied(), kSeats);
        EXPECT_TRUE(room.info.playing);
        for (int16_t s : room.seats) EXPECT_TRUE(w.world().users.bySerial(s)->resident);
    }

    const int16_t seat = w.world().rooms.byId(ids[0])->seats[0];
    ASSERT_EQ(w.count<MsgGameStart>(seat), 1);
    // The players click through the match until it ends (by finds or time).
    ASSERT_TRUE(w.live(milliseconds(4 * 60 * 1000), [&] { return w.count<MsgGameEnd>(seat) == 1; }));
    EXPECT_GT(w.count<MsgFound>(seat), 0);
    EXPECT_EQ(w.count<MsgGameStart>(seat), 1);
    // The next match starts a few seconds after the end, in every room.
    ASSERT_TRUE(w.live(milliseconds(6000), [&] { return w.count<MsgGameStart>(seat) == 2; }));
    EXPECT_TRUE(w.live(milliseconds(6000), [&] { return w.load.playing(w.world()) == 3; }));
}

TEST(LoadRoomsTest, MakesNoMoreRoomsThanGameServerOnesChannelsHold) {
    LoadWorld w;
    EXPECT_EQ(w.load.fill(w.world(), 5), 4);
    EXPECT_EQ(w.users(), 24u);  // nobody of the fifth room stays behind
    EXPECT_EQ(w.load.playing(w.world()), 4);
    EXPECT_TRUE(w.channel(2, 1).members.empty());
}

}  // namespace
}  // namespace zembla::test
