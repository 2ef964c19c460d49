// The lobby's residents over a world without sockets: who they are, that
// they keep the lobby alive through the same commands as real users, that
// the lists stay consistent whatever they do, and that a seed replays them
// exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LobbyWorld.h"
#include "core/lobby/LobbyResidents.h"
#include "core/lobby/ResidentLines.h"
#include "core/rooms/RoomCommands.h"

namespace zembla::test {
namespace {

using std::chrono::milliseconds;

// Runs the residents for `minutes` on the server's one-second beat.
void live(LobbyWorld& w, LobbyResidents& residents, int minutes) {
    // Each minute is sixty one-second steps, so live(w, residents, 20) makes 1200 ticks. The clock
    // moves before every tick, so residents always act on a time that has just advanced.
    for (int s = 0; s < minutes * 60; ++s) {
        w.clock.advance(milliseconds(1000));
        residents.tick(w.world);
    }
}

// Every list agrees with the directory: channel members are online users of
// that channel, seated users are in their room, places match.
void expectConsistent(LobbyWorld& w) {
    // For each channel in the roster, every member serial must resolve to an online user whose
    // group and channel equal the channel's config. ASSERT_NE returns from the function on a
    // missing user, so the dereferences below never see null.
    for (const LiveChannel& c : w.roster.channels()) {
        for (int16_t serial : c.members) {
            const OnlineUser* u = w.users.bySerial(serial);
            ASSERT_NE(u, nullptr) << serial;
            EXPECT_EQ(u->group, c.config.group);
            EXPECT_EQ(u->channel, c.config.number);
        }
        // Each listed room of the channel must hold somebody. A seat value of 0 marks a free seat
        // and is skipped; every other seat must name a user who is placed in a room, and in this
        // very room.
        w.rooms.forChannel(c.config.group, c.config.number, [&](const Room& room) {
            EXPECT_GT(room.occupied(), 0);
            for (int16_t s : room.seats) {
                if (s == 0) continue;
                const OnlineUser* u = w.users.bySerial(s);
                ASSERT_NE(u, nullptr);
                EXPECT_EQ(u->place, Place::Room);
                EXPECT_EQ(u->roomId, room.id);
            }
        });
    }
}

TEST(LobbyResidentsTest, ResidentsArriveNamedWithRecordsAndCharacters) {
    LobbyWorld w;
    // The newcomer arrives before populate, so the enter messages for the residents placed in his
    // lobby reach his outbox.
    int16_t newcomer = w.arrive("newcomer");
    LobbyResidents residents;
    residents.populate(w.world, 6);
    ASSERT_EQ(residents.size(), 6u);
    EXPECT_EQ(residents.present(), 6);

    std::set<std::string> ids;
    w.users.forEach([&](const OnlineUser& u) {
        if (!u.resident) return;
        ids.insert(u.userId);
        EXPECT_FALSE(u.info.nickname.empty());
        EXPECT_GE(u.info.character, 0);
        EXPECT_LT(u.info.character, 73);
        EXPECT_EQ(u.info.serial, u.serial);
        EXPECT_EQ(u.place, Place::Lobby);
        EXPECT_TRUE(u.reachable());
    });
    // The set drops duplicates, so a size of six proves that the six residents have six distinct
    // ids.
    EXPECT_EQ(ids.size(), 6u);
    // Half live on each server; the newcomer's lobby sees its share arrive.
    EXPECT_FALSE(w.out.to<MsgUserEnter>(newcomer).empty());
    expectConsistent(w);

    LobbyWorld crowded;
    LobbyResidents many;
    // The request goes far past the cap. The crowded world has no real users, so every user
    // counted below is a resident, and the distinct ids must equal kMax.
    many.populate(crowded.world, 1000);
    EXPECT_EQ(many.size(), static_cast<size_t>(LobbyResidents::kMax));
    std::set<std::string> manyIds;
    crowded.users.forEach([&](const OnlineUser& u) { manyIds.insert(u.userId); });
    EXPECT_EQ(manyIds.size(), static_cast<size_t>(LobbyResidents::kMax));
}

// After twenty minutes the newcomer must have seen at least five chat lines, each taken word for
// word from kPhrases. He must also have seen departures, returns, rooms opened and closed, and
// joins.
TEST(LobbyResidentsTest, ALoneNewcomerSeesALivingLobby) {
    LobbyWorld w;
    int16_t me = w.arrive("newcomer");
    LobbyResidents residents;
    residents.populate(w.world, 6);
    live(w, residents, 20);

    std::vector<MsgChat> chat = w.out.to<MsgChat>(me);
    EXPECT_GE(chat.size(), 5u);
    for (const MsgChat& line : chat) {
        // The speaker may have left by the end and then is null. In that case only the phrase
        // check applies to the line.
        const OnlineUser* speaker = w.users.byUserId(line.senderId.view());
        EXPECT_TRUE(std::find(residents::kPhrases.begin(), residents::kPhrases.end(), line.text.view()) !=
                    residents::kPhrases.end())
            << line.text.view();
        if (speaker) EXPECT_TRUE(speaker->resident);
    }
    EXPECT_FALSE(w.out.to<MsgUserLeave>(me).empty());   // some went away
    EXPECT_GT(w.out.to<MsgUserEnter>(me).size(), 3u);   // and came back
    EXPECT_FALSE(w.out.to<MsgRoomAdd>(me).empty());     // opened rooms
    EXPECT_FALSE(w.out.to<MsgRoomRemove>(me).empty());  // and left them
    EXPECT_FALSE(w.out.to<MsgRoomUpdate>(me).empty());  // joined others' rooms
    expectConsistent(w);
}

TEST(LobbyResidentsTest, AResidentAnswersAWhisperOnTheNextBeat) {
    LobbyWorld w;
    // The third argument is the newcomer's own nickname.
    int16_t me = w.arrive("newcomer", 1, "새내기");
    LobbyResidents residents;
    residents.populate(w.world, 1);
    MsgWhisper hello;
    // Serial -1 with a nickname addresses the resident by nickname alone.
    hello.receiverSerial = -1;
    hello.receiverNickname.set(residents::kNames[0].nickname);
    hello.text = "안녕하세요";
    ASSERT_TRUE(w.run(SendWhisper(me, hello)).ok);
    // No reply comes while the whisper command itself runs; the answer waits for the residents'
    // tick.
    EXPECT_TRUE(w.out.to<MsgWhisper>(me).empty());

    w.clock.advance(milliseconds(1000));
    residents.tick(w.world);
    MsgWhisper reply;
    ASSERT_TRUE(w.out.only(me, reply));
    EXPECT_EQ(reply.senderId.view(), residents::kNames[0].userId);
    EXPECT_TRUE(std::find(residents::kReplies.begin(), residents::kReplies.end(), reply.text.view()) !=
                residents::kReplies.end())
        << reply.text.view();
    // Answered once.
    w.clock.advance(milliseconds(1000));
    // A second beat must add no whisper, so the count stays at one.
    residents.tick(w.world);
    EXPECT_EQ(w.out.to<MsgWhisper>(me).size(), 1u);
}

// Two sessions with seed 7 must record identical sent lists, and seed 8 must differ. Requiring
// more than 50 messages keeps the comparison from passing on two nearly empty records.
TEST(LobbyResidentsTest, ASeedReplaysTheResidentsExactly) {
    auto session = [](uint64_t seed) {
        LobbyWorld w(seed);
        w.arrive("watcher1", 1);
        LobbyResidents residents;
        residents.populate(w.world, 8);
        live(w, residents, 15);
        return w.out.sent;
    };
    std::vector<RecordingOutbox::Sent> first = session(7);
    EXPECT_GT(first.size(), 50u);
    EXPECT_EQ(session(7), first);
    EXPECT_NE(session(8), first);
}

// A real user holds the first resident's id before populate. Of two residents only one is then
// present, and the id is counted exactly once, both at once and after three minutes of living, so
// no resident takes it later either.
TEST(LobbyResidentsTest, ARealUserKeepsHisIdAndTheResidentStaysAway) {
    LobbyWorld w;
    w.arrive(std::string(residents::kNames[0].userId));  // a real account of that name is online
    LobbyResidents residents;
    residents.populate(w.world, 2);
    EXPECT_EQ(residents.present(), 1);
    int named = 0;
    w.users.forEach([&](const OnlineUser& u) { named += u.userId == residents::kNames[0].userId; });
    EXPECT_EQ(named, 1);
    live(w, residents, 3);
    named = 0;
    w.users.forEach([&](const OnlineUser& u) { named += u.userId == residents::kNames[0].userId; });
    EXPECT_EQ(named, 1);
    expectConsistent(w);
}

// Four real users and twelve residents share channel 1-1 for twenty one-minute rounds, and the
// lists are checked after every round.
TEST(LobbyResidentsTest, RealUsersAndResidentsShareRoomsWithoutLosingTrack) {
    LobbyWorld w;
    std::vector<int16_t> real;
    for (int i = 0; i < 4; ++i) real.push_back(w.arrive("real" + std::to_string(i)));
    LobbyResidents residents;
    residents.populate(w.world, 12);
    // Real users hop into whatever room is open, and out again, as residents act.
    for (int minute = 0; minute < 20; ++minute) {
        live(w, residents, 1);
        for (int16_t r : real) {
            // A user in a room goes back to the lobby by leaving and re-entering channel 1-1. The
            // continue keeps him from joining another room in the same minute.
            if (w.user(r).place == Place::Room) {
                w.run(LeaveChannel(r));
                w.run(EnterChannel(r, 1, 1));
                continue;
            }
            w.rooms.forChannel(1, 1, [&](const Room& room) {
                // forChannel visits every room of the channel. This check stops a user once he is
                // placed, so he joins at most one room. A join that is refused leaves him in the
                // lobby for the next room.
                if (w.user(r).place != Place::Lobby) return;
                MsgRoomJoin j;
                j.room = room.info.room;
                j.serial = r;
                j.userId = w.user(r).info.userId;
                w.run(JoinRoom(r, j));
            });
        }
        expectConsistent(w);
    }
}

}  // namespace
}  // namespace zembla::test
