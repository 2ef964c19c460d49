/*
 * Checks that MatchResults keeps a received ResultTable pending until apply writes it into a
 * SeatTable, decides the win banner and records when the results were shown. Entries reach seats
 * by matching user id. ResultBoard is checked for keeping badges, streak marks and the clock
 * inside their frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/results/MatchResults.h"

namespace zembla {
namespace {

// Me at table index 0, "ann" at 1, "bob" at 2.
SeatTable seats() {
    // Three seats with 120 points each, all participating and playing.
    SeatTable s;
    const char* ids[] = {"me", "ann", "bob"};
    for (int t = 0; t < 3; ++t) {
        s[t].user.userId.set(ids[t]);
        s[t].user.points = 120;
        s[t].participating = s[t].playing = 1;
    }
    return s;
}

ResultEntry entry(const char* id, uint8_t rank, uint8_t teamRank, int32_t change) {
    ResultEntry e;
    e.userId.set(id);
    e.rank = rank;
    e.teamRank = teamRank;
    e.team = 1;
    e.pointsBefore = 120;
    // The change serves as both pointChange and resultValue. recordA and recordB come back as the
    // seat's wins and losses.
    e.pointChange = change;
    e.resultValue = change;
    e.recordA = 11;
    e.recordB = 4;
    e.score = 30;
    return e;
}

TEST(MatchResults, ApplyingUpdatesTheNamedSeatsAndDecidesTheBanner) {
    struct Case {
        const char* name;
        uint8_t teamMatch, myRank, myTeamRank;
        bool won;
    };
    // Alone, the banner follows my rank, and rank 0 wins. In a team match it follows my team rank
    // instead.
    const Case cases[] = {
        {"alone, first", 0, 0, 1, true},
        {"alone, second", 0, 1, 0, false},
        {"team, my team first", 1, 2, 0, true},
        {"team, my team second", 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeatTable s = seats();
        ResultTable t;
        t.teamMatch = c.teamMatch;
        t.entries[0] = entry("ann", 1, 1, -5);
        t.entries[1] = entry("stranger", 0, 0, 50);  // not in the room: nothing to apply
        t.entries[3] = entry("me", c.myRank, c.myTeamRank, 20);
        t.entries[4].rank = 9;  // no id
        MatchResults r;
        r.receive(t);
        EXPECT_TRUE(r.pending());
        // Returns whether the local user won, and 5000 is kept as shownAtMs.
        EXPECT_EQ(r.apply(s, 5000), c.won);
        EXPECT_FALSE(r.pending());
        EXPECT_TRUE(r.shown());
        EXPECT_EQ(r.shownAtMs(), 5000u);
        // My points become 120 + 20 = 140. Ann's become 120 - 5 = 115, and her rank 1 is copied
        // too.
        EXPECT_EQ(s[0].user.points, 140);
        EXPECT_EQ(s[0].user.wins, 11);
        EXPECT_EQ(s[0].user.losses, 4);
        EXPECT_EQ(s[0].finished, 1);
        EXPECT_EQ(s[0].playing, 0);
        EXPECT_EQ(s[1].user.points, 115);
        EXPECT_EQ(s[1].rank, 1);
        EXPECT_EQ(s[2].user.points, 120);  // not in the table: still playing
        EXPECT_EQ(s[2].playing, 1);
    }
}

TEST(MatchResults, TheLocalSeatFinishesEvenWithoutItsEntryAndClearForgets) {
    SeatTable s = seats();
    ResultTable t;
    t.entries[5] = entry("ann", 0, 0, 1);
    MatchResults r;
    r.receive(t);
    // With no entry for me there is no win, yet my seat is still marked finished.
    EXPECT_FALSE(r.apply(s, 0));
    EXPECT_EQ(s[0].finished, 1);
    r.clear();
    EXPECT_FALSE(r.shown());
    EXPECT_FALSE(r.pending());
    int rows[6];
    EXPECT_EQ(r.board().rowOrder(rows), 0);
}

TEST(ResultBoard, BadgesStreakMarksAndTheClockStayInsideTheirFrames) {
    ResultTable t;
    t.entries[0] = entry("me", 1, 0, 0);
    t.entries[1] = entry("ann", 0, 2, 0);
    t.entries[2] = entry("bob", 9, 3, 0);  // rank and team rank out of range
    t.entries[1].team = 3;
    t.entries[2].team = 0;
    t.entries[0].streakMark = 1;
    t.entries[1].streakMark = 2;
    t.entries[2].streakMark = 7;
    t.seconds = 185;
    ResultBoard b;
    b.prepare(t, "me");
    // In a single match only the local row has a badge, 11 + rank 1 = 12.
    EXPECT_EQ(b.badgeFrame(0), 12);  // alone: only my row, 11 + rank
    EXPECT_EQ(b.badgeFrame(1), -1);
    int rows[6];
    // Rows go by rank, ann at 0 before me at 1. Rank 9 is out of range and not drawn.
    EXPECT_EQ(std::vector<int>(rows, rows + b.rowOrder(rows)), (std::vector<int>{1, 0}));  // rank 9 not drawn

    t.teamMatch = 1;
    b.prepare(t, "me");
    // In a team match the badge depends on team and team rank. Team 0 and index 6 give -1.
    EXPECT_EQ(b.badgeFrame(0), 2);   // team 1, first
    EXPECT_EQ(b.badgeFrame(1), 10);  // team 3, third
    EXPECT_EQ(b.badgeFrame(2), -1);
    EXPECT_EQ(b.badgeFrame(6), -1);

    // The streak frame depends on the mark and the second argument, and mark 7 has none.
    EXPECT_EQ(b.streakFrame(0, 0), 34);
    EXPECT_EQ(b.streakFrame(0, 4), 35);
    EXPECT_EQ(b.streakFrame(1, 7), 45);
    EXPECT_EQ(b.streakFrame(1, 8), 44);
    EXPECT_EQ(b.streakFrame(2, 0), -1);

    const std::pair<int32_t, std::vector<int>> clocks[] = {
        {185, {0, 3, 0, 5}}, {0, {0, 0, 0, 0}}, {-3, {0, 0, 0, 0}}, {600000, {9, 9, 5, 9}}};
    for (const auto& [seconds, want] : clocks) {
        t.seconds = seconds;
        b.prepare(t, "me");
        int d[4];
        b.clockDigits(d);
        EXPECT_EQ(std::vector<int>(d, d + 4), want) << seconds;
    }
}

}  // namespace
}  // namespace zembla
