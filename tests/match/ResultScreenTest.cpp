// The result board as the room screen drives it: its sounds over the board's
// timeline, and its drawing kept inside the play area.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match/CResult.h"

namespace zembla {
namespace {

struct RecordingSound : SoundService {
    std::vector<std::string> played;
    void playEffect(std::string_view file) override { played.emplace_back(file); }
};

class ResultScreenTest : public ::testing::Test {
  protected:
    // Me going from 120 to 140 points (level 1 to 2), first, with a streak;
    // "ann" second; an entry without an id at rank 0.
    void show(int streak) {
        ResultTable t;
        t.seconds = 200;
        ResultEntry& me = t.entries[1];
        me.userId.set("me");
        me.nickname.set("Me");
        me.pointsBefore = 120;
        me.pointChange = 20;
        me.resultValue = 15;
        me.consecutiveWins = streak;
        me.streakMark = 1;
        ResultEntry& ann = t.entries[2];
        ann.userId.set("ann");
        ann.nickname.set("Ann");
        ann.rank = 1;
        ann.pointsBefore = 500;
        t.entries[3].rank = 0;  // no id: never drawn
        SeatTable seats;
        seats[0].user.userId.set("me");
        results.receive(t);
        results.apply(seats, clock.nowMs());
    }

    std::vector<std::string> playFor(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 25) {
            screen.update();
            clock.advance(25);
        }
        return sound.played;
    }

    std::unique_ptr<Font> font = Font::open("굴림", 12);
    ManualTickClock clock{50000};
    RecordingSound sound;
    MatchResults results;
    CResult screen{results, *font, sound, clock};
};

TEST_F(ResultScreenTest, ALevelUpAndAStreakOfTenPlayEachSoundOnce) {
    ASSERT_TRUE(font);
    show(10);
    EXPECT_EQ(playFor(6000), (std::vector<std::string>{"Sound\\lvlgauge.wav", "Sound\\lvlgauge.wav",
                                                       "Sound\\levelup.wav", "Sound\\sw10.wav"}));
}

TEST_F(ResultScreenTest, StreaksOfSevenAndThirtyFiveHaveNoScene) {
    ASSERT_TRUE(font);
    for (int streak : {7, 35}) {
        sound.played.clear();
        show(streak);
        for (const std::string& s : playFor(6000)) EXPECT_EQ(s.find("sw"), std::string::npos) << streak;
    }
}

TEST_F(ResultScreenTest, TheBoardDrawsOnlyInsideThePlayArea) {
    ASSERT_TRUE(font);
    CPage page;
    ASSERT_TRUE(page.create(1024, 768));
    screen.draw(page);  // nothing before a result is shown
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) ASSERT_EQ(page.pixel(x, y), 0);

    show(5);
    clock.advance(3000);
    screen.draw(page);
    int inside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            const bool inPlay = x >= 140 && x <= 882 && y >= 38 && y <= 596;
            if (page.pixel(x, y) == 0) continue;
            ASSERT_TRUE(inPlay) << x << "," << y;
            ++inside;
        }
    EXPECT_GT(inside, 0);  // the rows' texts and gauges
}

}  // namespace
}  // namespace zembla
