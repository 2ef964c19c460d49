#include <gtest/gtest.h>

#include "model/room/StartRule.h"

namespace zembla {
namespace {

struct TeamCase {
    int people;
    int teams[4];  // occupied seats per team; index 0 = no team
    bool ok;
};

TEST(StartRule, TeamsMustBeFair) {
    const TeamCase cases[] = {
        {5, {0, 2, 2, 1}, false},  // a pair against a pair and a single
        {6, {0, 2, 2, 2}, true},  {3, {0, 1, 1, 1}, true},
        {4, {0, 3, 1, 0}, false},  // a team of three matches no other size
        {4, {0, 2, 2, 0}, true},  {6, {0, 3, 3, 0}, true},
        {4, {0, 0, 2, 0}, false},  // a pair against individuals
        {4, {4, 0, 0, 0}, true},   // everyone on their own
        {5, {1, 2, 2, 0}, false},  // five people: pairs need a third pair
        {1, {1, 0, 0, 0}, false},  // alone
        {2, {0, 1, 1, 0}, true},
    };
    for (const TeamCase& c : cases) {
        EXPECT_EQ(StartRule::teamsOk(c.people, c.teams), c.ok)
            << c.people << " people, teams " << c.teams[1] << "-" << c.teams[2] << "-" << c.teams[3];
    }
}

SeatTable table(std::initializer_list<int> picturesReady) {
    SeatTable seats;
    int t = 0;
    for (int ready : picturesReady) {
        seats[t].user.userId.set("user" + std::to_string(t));
        seats[t].picturesReady = ready;
        ++t;
    }
    seats.setMaster("user0");
    return seats;
}

TEST(StartRule, EveryOccupiedSeatNeedsAllPicturesAndAPartner) {
    EXPECT_TRUE(StartRule::allReady(table({8, 8}), 8));
    EXPECT_TRUE(StartRule::allReady(table({10, 8, 9}), 8));
    EXPECT_FALSE(StartRule::allReady(table({8, 7}), 8));
    EXPECT_FALSE(StartRule::allReady(table({10}), 8));  // one seat alone
    EXPECT_FALSE(StartRule::allReady(table({}), 6));
}

TEST(StartRule, ShownOnlyToAnIdleMaster) {
    SeatTable seats = table({8, 8});
    EXPECT_TRUE(StartRule::showStart(seats, 2, 8));
    EXPECT_FALSE(StartRule::showStart(seats, 2, 10));  // pictures still downloading

    seats.setMaster("user1");
    EXPECT_FALSE(StartRule::showStart(seats, 2, 8));
    seats.setMaster("user0");

    seats[0].playing = 1;
    EXPECT_FALSE(StartRule::showStart(seats, 2, 8));
    seats[0].playing = 0;
    seats[0].finished = 1;
    EXPECT_FALSE(StartRule::showStart(seats, 2, 8));
    seats[0].finished = 0;

    seats[0].team = 1;  // a team against a lone individual is fine
    EXPECT_TRUE(StartRule::showStart(seats, 2, 8));
}

}  // namespace
}  // namespace zembla
