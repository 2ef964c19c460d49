/*
 * Checks LevelGauge, which animates a points change as level and bar values over elapsed time and
 * hands out each sound once through takeSound. Also checks ResultBoard's row order, local entry,
 * win and streak, straight-win scenes and delayed point differences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/results/LevelGauge.h"
#include "model/results/ResultBoard.h"

namespace zembla {
namespace {

TEST(LevelGauge, ALevelUpFillsTheOldLevelThenRisesInTheNew) {
    LevelGauge g;
    // 120 of level 1's 130 points is 92 %. 140 is 10 of level 2's 39 points, 25 %.
    g.start(120, 20);  // level 1 at 92 % to level 2 at 25 %
    struct Step {
        uint32_t t;
        int level;
        int bar;
    };
    // The bar holds until 1500 ms and climbs to 99 by 2699. At 2700 it turns to level 2 at 0, and
    // it reaches 25 at 3900.
    const Step steps[] = {{0, 1, 92},    {1499, 1, 92}, {1500, 1, 92}, {2100, 1, 96},
                          {2699, 1, 99}, {2700, 2, 0},  {3300, 2, 12}, {3900, 2, 25}};
    for (const Step& s : steps) {
        GaugeFrame f = g.at(s.t);
        EXPECT_EQ(f.level, s.level) << s.t;
        EXPECT_EQ(f.bar, s.bar) << s.t;
    }
    EXPECT_TRUE(g.at(2700).levelUpEffect);
    EXPECT_TRUE(g.at(2850).levelShown);  // blinks in 100 ms periods
    EXPECT_FALSE(g.at(2750).levelShown);
    EXPECT_TRUE(g.at(3950).levelShown);

    std::vector<GaugeSound> sounds;
    // Polling every 25 ms yields Gauge once and LevelUp once.
    for (uint32_t t = 0; t < 5000; t += 25) {
        GaugeSound s = g.takeSound(t);
        if (s != GaugeSound::None) sounds.push_back(s);
    }
    EXPECT_EQ(sounds, (std::vector<GaugeSound>{GaugeSound::Gauge, GaugeSound::LevelUp}));
}

TEST(LevelGauge, ALevelDownEmptiesTheBarAndTheSameLevelJustMoves) {
    LevelGauge down;
    // Going down, the bar falls from 25 toward 0, then turns full in level 1 at 2700 without the
    // level-up effect and settles at 92. The Gauge sound plays at both stages.
    down.start(140, -20);  // level 2 at 25 % to level 1 at 92 %
    EXPECT_EQ(down.at(2100).bar, 13);
    EXPECT_EQ(down.at(2700).bar, 100);
    EXPECT_EQ(down.at(2700).level, 1);
    EXPECT_FALSE(down.at(2700).levelUpEffect);
    EXPECT_EQ(down.at(4000).bar, 92);
    EXPECT_EQ(down.takeSound(1600), GaugeSound::Gauge);
    EXPECT_EQ(down.takeSound(2800), GaugeSound::Gauge);
    EXPECT_EQ(down.takeSound(2900), GaugeSound::None);

    LevelGauge same;
    // Within one level the bar just moves from 0 to 50, and the level never blinks.
    same.start(0, 65);  // level 1: 0 % to 50 %
    EXPECT_EQ(same.at(2100).bar, 25);
    EXPECT_EQ(same.at(2800).bar, 50);
    EXPECT_TRUE(same.at(2750).levelShown);  // no blink without a change
    EXPECT_EQ(same.takeSound(1500), GaugeSound::Gauge);
    EXPECT_EQ(same.takeSound(3000), GaugeSound::None);
}

ResultTable table() {
    ResultTable t;
    // Entries 1 and 5 have empty ids, and "me" sits at index 2 with a 10-win streak.
    const char* ids[] = {"a", "", "me", "c", "d", ""};
    const uint8_t ranks[] = {2, 0, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        t.entries[i].userId.setBytes(ids[i]);
        t.entries[i].rank = ranks[i];
        t.entries[i].pointsBefore = 100;
    }
    t.entries[2].consecutiveWins = 10;
    t.entries[2].teamRank = 1;
    return t;
}

TEST(ResultBoard, RowsByRankThenEntryOrderWithoutEmptyEntries) {
    ResultBoard b;
    b.prepare(table(), "me");
    int rows[6];
    int n = b.rowOrder(rows);
    // Rank 0 comes first, ties keep entry order and empty entries are left out, giving 2, 3, 0, 4.
    EXPECT_EQ(std::vector<int>(rows, rows + n), (std::vector<int>{2, 3, 0, 4}));
    EXPECT_EQ(b.localEntry(), 2);
    EXPECT_EQ(b.localStreak(), 10);
    EXPECT_TRUE(b.localWon());

    ResultTable team = table();
    // In a team match my team rank of 1 means no win.
    team.teamMatch = 1;  // my team came second
    b.prepare(team, "me");
    EXPECT_FALSE(b.localWon());

    ResultTable lost = table();
    lost.entries[2].rank = 1;  // a streak counts only for a winner
    b.prepare(lost, "me");
    EXPECT_EQ(b.localStreak(), 0);
    b.prepare(lost, "nobody");
    EXPECT_EQ(b.localEntry(), -1);
    EXPECT_FALSE(b.localWon());
}

TEST(ResultBoard, StraightWinScenesAndPointDifferences) {
    // Of these streaks only 5, 10 and 30 have scenes, numbered 0, 1 and 5.
    const std::pair<int, int> scenes[] = {{4, -1}, {5, 0}, {7, -1}, {10, 1}, {30, 5}, {35, -1}, {0, -1}};
    for (auto [streak, scene] : scenes) EXPECT_EQ(ResultBoard::straightWinScene(streak), scene) << streak;

    ResultTable t = table();
    t.entries[0].pointsBefore = 110;
    t.entries[0].pointChange = 30;
    t.entries[0].resultValue = 20;
    t.entries[3].pointChange = 15;
    t.entries[3].resultValue = 15;
    ResultBoard b;
    b.prepare(t, "me");
    int32_t diff = 0;
    // Entry 0 changed by 30 points but its result value is 20, so a difference of 10 appears from
    // 2700 ms. Entry 3's equal values, and index 6, give none.
    EXPECT_FALSE(b.pointDifference(0, 2699, diff));
    ASSERT_TRUE(b.pointDifference(0, 2700, diff));
    EXPECT_EQ(diff, 10);
    EXPECT_FALSE(b.pointDifference(3, 5000, diff));
    EXPECT_FALSE(b.pointDifference(6, 5000, diff));
    // 110 + 30 = 140 points is level 2.
    EXPECT_EQ(b.gauge(0).newLevel(), 2);  // 110 + 30 points
}

}  // namespace
}  // namespace zembla
