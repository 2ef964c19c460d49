/*
 * Tests SeatTable's seat remapping, lookups, master mark and seat clearing, plus Player's reset of
 * match state. The static mappings put the local seat at table index 0 and are checked for every
 * possible local seat as a one-to-one round trip. Lookups are by exact id or nickname over
 * occupied entries and return a table index or -1.
 */
#include <gtest/gtest.h>

#include "model/room/SeatTable.h"

namespace zembla {
namespace {

// For every local seat, toTableIndex must hit each index 0 to kSize-1 exactly once, and
// toServerSeat must undo it.
TEST(SeatTable, MappingsForEveryLocalSeatRoundTrip) {
    for (int mySeat = 0; mySeat < SeatTable::kSize; ++mySeat) {
        bool used[SeatTable::kSize] = {};
        for (int s = 0; s < SeatTable::kSize; ++s) {
            int t = SeatTable::toTableIndex(s, mySeat);
            ASSERT_GE(t, 0);
            ASSERT_LT(t, SeatTable::kSize);
            EXPECT_FALSE(used[t]) << "two seats on one table index, mySeat " << mySeat;
            used[t] = true;
            EXPECT_EQ(SeatTable::toServerSeat(t, mySeat), s) << "mySeat " << mySeat << " seat " << s;
        }
        EXPECT_EQ(SeatTable::toTableIndex(mySeat, mySeat), 0);
        EXPECT_EQ(SeatTable::toServerSeat(0, mySeat), mySeat);
    }
}

TEST(SeatTable, OthersFollowInServerSeatOrder) {
    // With my seat 2: seats 0..5 sit at 1, 2, 0, 3, 4, 5 and back again.
    const int toTable[] = {1, 2, 0, 3, 4, 5};
    const int toSeat[] = {2, 0, 1, 3, 4, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(SeatTable::toTableIndex(i, 2), toTable[i]);
        EXPECT_EQ(SeatTable::toServerSeat(i, 2), toSeat[i]);
    }
    // Any seat outside 0 to 5 maps to -1 in both directions.
    for (int bad : {-1, 6, 255}) {
        EXPECT_EQ(SeatTable::toTableIndex(bad, 2), -1);
        EXPECT_EQ(SeatTable::toServerSeat(bad, 2), -1);
    }
    SeatTable seats;
    // setMySeat rejects 6, one past the table, and once 5 is accepted, the instance mapping puts
    // seat 5 at index 0.
    EXPECT_FALSE(seats.setMySeat(6));
    EXPECT_TRUE(seats.setMySeat(5));
    EXPECT_EQ(seats.toTableIndex(5), 0);
}

// Only seats 2 and 4 get ids. The duplicate nickname is found at 2, the lower index, so the search
// runs upward and stops at the first match.
TEST(SeatTable, LookupsTakeTheFirstExactMatchAndNeverAnEmptyKey) {
    SeatTable seats;
    seats[2].user.userId.set("alice");
    seats[2].user.nickname.set("앨리스");
    seats[4].user.userId.set("bob");
    seats[4].user.nickname.set("앨리스");  // a nickname twice: the first seat wins

    EXPECT_EQ(seats.findById("alice"), 2);
    EXPECT_EQ(seats.findById("bob"), 4);
    EXPECT_EQ(seats.findById("Alice"), -1);  // exact, case and all
    EXPECT_EQ(seats.findById("ali"), -1);
    EXPECT_EQ(seats.findById(""), -1);  // five seats are empty, yet no match
    EXPECT_EQ(seats.findByNickname(""), -1);
    EXPECT_EQ(seats.findByNickname(seats[2].user.nickname.view()), 2);
    // Only the two entries given ids count as occupied.
    EXPECT_EQ(seats.occupiedCount(), 2);
}

TEST(SeatTable, ClearingASeatEmptiesItAndDropsTheMasterMark) {
    SeatTable seats;
    seats[3].user.userId.set("carol");
    seats[3].team = 2;
    seats[3].picturesReady = 8;
    // setMaster returns the table index of the matching id, or -1 for an id nobody has, which
    // leaves the mark on seat 3.
    EXPECT_EQ(seats.setMaster("carol"), 3);
    EXPECT_EQ(seats.setMaster("nobody"), -1);
    EXPECT_EQ(seats.masterIndex(), 3);

    // Clearing resets the occupant, team and readiness but keeps the entry's tableIndex. It also
    // removes the master mark because the master sat there.
    seats.clearSeat(3);
    EXPECT_FALSE(seats[3].occupied());
    EXPECT_EQ(seats[3].team, 0);
    EXPECT_EQ(seats[3].picturesReady, 0);
    EXPECT_EQ(seats[3].tableIndex, 3);
    EXPECT_EQ(seats.masterIndex(), -1);
    seats.clearSeat(7);  // out of range: nothing
}

// clearGameState zeroes every match field tried here but keeps the occupant, table index and
// server seat, so one sum of the match fields must be 0.
TEST(Player, ClearingGameStateKeepsTheOccupant) {
    Player p;
    p.user.userId.set("dave");
    p.tableIndex = 4;
    p.seat = 3;
    p.team = 3;
    p.playing = 1;
    p.effectActive[7] = 1;
    p.effectValue[0] = 150;
    p.gaugeBonus = 1;
    p.matchScore = 40;
    p.picturesReady = 10;
    p.clearGameState();
    EXPECT_TRUE(p.user.userId.sameBytes("dave"));
    EXPECT_EQ(p.tableIndex, 4);
    EXPECT_EQ(p.seat, 3);
    EXPECT_EQ(p.team + p.playing + p.effectActive[7] + p.effectValue[0] + p.gaugeBonus + p.matchScore +
                  p.picturesReady,
              0);
}

}  // namespace
}  // namespace zembla
