/*
 * Checks how a game start message is tested against the room, how it is copied into the seats, and
 * how found counts are summed. MatchStart reads a seat's team, checks ids and picture limits,
 * lists id mismatches and fills the seat table. FindTally sums totals per team, counting departed
 * players, and finds per picture. The room built here puts server seats 0, 2 and 4 at table
 * indices 1, 0 and 4, so the expectations mix both numberings.
 */
#include <gtest/gtest.h>

#include "model/match/FindTally.h"
#include "model/match/MatchStart.h"
#include "model/room/GameRoom.h"

namespace zembla {
namespace {

UserInfo user(const char* id) {
    UserInfo u;
    u.userId.set(id);
    return u;
}

// Room with "host" on seat 0, me on seat 2, "guest" on seat 4: table
// indices 1, 0 and 4.
GameRoom room() {
    RoomState s;
    s.room.room = 7;
    s.room.masterId.set("host");
    s.room.players = 3;
    s.room.maxPlayers = 6;
    s.users[0] = user("host");
    s.users[2] = user("me");
    s.users[4] = user("guest");
    GameRoom r;
    EXPECT_TRUE(r.enter(s, user("me")));
    return r;
}

// Ids match room() seat for seat, each seat's counter is 100 plus its server seat, and every
// picture uses areas 0, 2, 4, 6 and 8.
GameStart start() {
    GameStart g;
    for (int s : {0, 2, 4}) {
        g.userIds[s].set(s == 0 ? "host" : (s == 2 ? "me" : "guest"));
        g.seats[s].ready = 1;
        g.seats[s].inGame = 1;
        g.counters[s] = 100 + s;
    }
    g.pictureCount = 6;
    for (int i = 0; i < kMaxPictures; ++i)
        for (int k = 0; k < kDifferences; ++k) g.pictures[i].area[k] = uint8_t(k * 2);
    return g;
}

TEST(MatchStart, TheTeamIsReadFromEitherByte) {
    struct Case {
        uint8_t byte2, byte3;
        int team;
    };
    // flag3 is read first when it is 1 to 3; otherwise team is used if it is 1 to 3; otherwise the
    // result is 0. So (7, 2) gives 2, (2, 3) gives 2 and (4, 4) gives 0.
    const Case cases[] = {{2, 2, 2}, {3, 0, 3}, {0, 1, 1}, {0, 0, 0},
                          {7, 2, 2}, {2, 3, 2}, {0, 9, 0}, {4, 4, 0}};
    for (const Case& c : cases) {
        SeatState s;
        s.flag3 = c.byte2;
        s.team = c.byte3;
        EXPECT_EQ(MatchStart::teamOf(s), c.team) << int(c.byte2) << "/" << int(c.byte3);
    }
}

TEST(MatchStart, IdsMustMatchTheSeatsAndPicturesTheirLimits) {
    const GameRoom r = room();
    EXPECT_EQ(MatchStart::check(start(), r.seats()), StartVerdict::Accepted);

    GameStart stranger = start();
    stranger.userIds[4].set("thief");
    EXPECT_EQ(MatchStart::check(stranger, r.seats()), StartVerdict::IdMismatch);
    // The list goes by server seat as "seat: room id, start id", one line for every seat including
    // empty ones.
    EXPECT_EQ(MatchStart::mismatchList(stranger, r.seats()),
              "0: host, host\n1: , \n2: me, me\n3: , \n4: guest, thief\n5: , \n");
    GameStart emptySeat = start();
    // An id on a seat the room leaves empty also counts as a mismatch.
    emptySeat.userIds[5].set("ghost");  // a seat nobody holds here
    EXPECT_EQ(MatchStart::check(emptySeat, r.seats()), StartVerdict::IdMismatch);

    for (int count : {0, 11, 255}) {
        GameStart g = start();
        g.pictureCount = uint8_t(count);
        EXPECT_EQ(MatchStart::check(g, r.seats()), StartVerdict::BadPictures) << count;
    }
    // An area of 10 or more is refused and 9 passes; areas on pictures past pictureCount are not
    // checked.
    for (int area : {10, 255}) {
        GameStart g = start();
        g.pictures[5].area[4] = uint8_t(area);
        EXPECT_EQ(MatchStart::check(g, r.seats()), StartVerdict::BadPictures) << area;
        g.pictures[5].area[4] = 9;
        g.pictures[6].area[0] = uint8_t(area);  // beyond the six pictures played
        EXPECT_EQ(MatchStart::check(g, r.seats()), StartVerdict::Accepted) << area;
    }
}

TEST(MatchStart, AnAcceptedStartFillsTheSeats) {
    GameRoom r = room();
    SeatTable& seats = r.seats();
    // Leftovers from an earlier match that applyToSeats must clear.
    seats[4].foundTotal = 9;  // guest, from an earlier match
    seats[4].picturesReady = 6;
    GameStart g = start();
    g.seats[4].flag3 = 3;
    g.seats[4].startFlag = 1;
    g.seats[0].inGame = 0;
    // Table index 4 is server seat 4: flag3 3 becomes its team, startFlag its gaugeBonus and
    // counter 104 its counter4, while its earlier totals are zeroed.
    MatchStart::applyToSeats(g, seats);
    EXPECT_EQ(seats[4].team, 3);
    EXPECT_EQ(seats[4].gaugeBonus, 1);
    EXPECT_EQ(seats[4].foundTotal, 0);
    EXPECT_EQ(seats[4].picturesReady, 0);
    EXPECT_EQ(seats[4].user.counter4, 104);
    // The host at table index 1 is ready but not in game, so it is participating without playing.
    EXPECT_EQ(seats[1].playing, 0);
    EXPECT_EQ(seats[1].participating, 1);
    EXPECT_EQ(seats[0].playing, 1);
    // Table index 2 holds server seat 1, which start() leaves empty.
    EXPECT_EQ(seats[2].participating, 0);  // server seat 1 is empty
}

TEST(FindTally, TeamsCountDepartedPlayersAndPicturesCapAtFive) {
    GameRoom r = room();
    r.setInGame(true);
    SeatTable& seats = r.seats();
    // Table seats 0 and 1 form team 1 with totals 4 and 3; seat 4 alone is team 2 with 6.
    seats[0].team = 1;
    seats[1].team = 1;
    seats[4].team = 2;
    for (int t : {0, 1, 4}) seats[t].participating = seats[t].playing = 1;
    seats[0].foundTotal = 4;
    seats[1].foundTotal = 3;
    seats[4].foundTotal = 6;
    seats[0].foundOnPicture = 3;
    seats[1].foundOnPicture = 4;
    seats[4].foundOnPicture = 1;

    // playerLeft returns the host's table index 1, and during a match the seat is held as departed
    // so its finds still count.
    ASSERT_EQ(r.playerLeft("host"), 1);  // leaves with team 1 during the match
    EXPECT_TRUE(r.departed().at(1).held());
    FindTally tally;
    tally.recomputeTeams(seats, r.departed());
    // Team 1 keeps 4 + 3 = 7 with the host gone, and a team nobody uses reads 0.
    EXPECT_EQ(tally.teamTotal(1), 7);
    EXPECT_EQ(tally.teamTotal(2), 6);
    EXPECT_EQ(tally.teamTotal(9), 0);

    seats[0].foundOnPicture = 3;
    seats[4].team = 1;
    seats[4].foundOnPicture = 4;
    // Team mode sums team 1's finds on the picture, 3 + 4 = 7, capped at 5; picture 10 is refused.
    EXPECT_TRUE(tally.updatePicture(2, false, seats));
    EXPECT_EQ(tally.pictureFound(2), 5);  // 3 + 4, capped
    EXPECT_FALSE(tally.updatePicture(10, false, seats));

    seats[0].team = 0;  // alone: only my own finds
    // Team 0 means no team, so only the local seat's 3 count.
    tally.updatePicture(3, false, seats);
    EXPECT_EQ(tally.pictureFound(3), 3);
    seats[4].foundOnPicture = 1;
    // Competitive mode sums the room, 3 + 1 = 4; the departed host's seat adds nothing here.
    tally.updatePicture(4, true, seats);  // competitive: the whole room
    EXPECT_EQ(tally.pictureFound(4), 4);

    r.setInGame(false);
    ASSERT_EQ(r.playerLeft("guest"), 4);  // outside a match nobody is kept
    EXPECT_FALSE(r.departed().at(4).held());
}

}  // namespace
}  // namespace zembla
