/*
 * Drives the Match model through its public calls under a ManualTickClock that moves only when a
 * test advances it, so lock, banner and magic-eye timings are checked to the millisecond. Most
 * tests use the fixture's start, which builds a GameStart with makeStart, begins the match as seat
 * 0 and shows picture 0 with a fixed geometry. Presses, applyFind and frame then drive the match,
 * and shown(), marks(), hints() and the gauges are read back. Match draws from a random source
 * seeded in its constructor, and playThrough records those draws so that two runs from one seed
 * can be compared.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "model/match/Match.h"

namespace zembla {
namespace {

using testing::rowOfRecords;

// Picture records from the shared fixture; kGeometry pairs them with a 700 by 250 size for every
// picture shown here.
const auto kRecords = rowOfRecords();
const PictureGeometry kGeometry{700, 250, kRecords};

// A start with `count` pictures; seat 0 is the local user, teams[s] the seats' teams.
GameStart makeStart(int count, std::vector<int> teams = {0, 0}) {
    GameStart s;
    s.pictureCount = uint8_t(count);
    // Only as many seats as teams has entries are filled. The default {0, 0} gives two seats, and
    // team 0 on every seat is what the score gauge treats as individual play.
    for (size_t i = 0; i < teams.size(); ++i) {
        // Seat 0 gets the same id as me(), so the match can find the local user's seat; the others
        // get "seat1", "seat2" and so on.
        s.userIds[i].set(i == 0 ? "me" : "seat" + std::to_string(i));
        s.seats[i].ready = s.seats[i].inGame = 1;
        s.seats[i].team = uint8_t(teams[i]);
    }
    for (int p = 0; p < count; ++p) {
        s.pictures[p] = testing::rowEntry();
        // Numbers 100, 101 and so on keep the pictures' entries distinct.
        s.pictures[p].number = 100 + p;
    }
    return s;
}

LocalSeat me() {
    LocalSeat m;
    // Room 7 and seat 0 are what the outgoing found and miss messages are expected to carry.
    m.room = 7;
    m.serverSeat = 0;
    m.userId.set("me");
    return m;
}

class MatchTest : public ::testing::Test {
  protected:
    void start(int count, std::vector<int> teams = {0, 0}, bool competitive = false) {
        // The second argument picks the options entry for the match length; 3 gives 600000 ms in
        // the first test. The picture must be shown before any press, because press and
        // pressDifference read the shown placement.
        match.begin(makeStart(count, teams), 0, competitive, me());
        match.showPicture(0, kGeometry);
    }
    // A press on difference k of the shown picture's left version.
    ClickOutcome pressDifference(int k) {
        const PicturePoint o = match.shown().placement.left;
        // The offsets 30 + 60k and 25 aim at difference k in the fixture's records, so k = 2 lands
        // 150 pixels in. kCursorHotSpotDy is subtracted because press moves y by the cursor hot
        // spot before hit-testing.
        return match.press(o.x + 30 + 60 * k, o.y + 25 - kCursorHotSpotDy, 0, 0);
    }
    void findAllOnShown() {
        for (int k = 0; k < kDifferences; ++k) {
            ASSERT_EQ(pressDifference(k).result.verdict, ClickVerdict::Found);
            // Waiting kRightClickLockMs after each find lets the next press through. Tests that
            // time the banner count the wait after the last find.
            clock.advance(kRightClickLockMs);
        }
    }

    // The clock starts at 5000 ms, which is why startMs reads 5000 after begin.
    ManualTickClock clock{5000};
    Match match{clock, 1234};
};

TEST_F(MatchTest, BeginSetsTheRoundRunningWithTheOptionsLengthAndEndsOnReset) {
    // Option 3 selects a 600000 ms match. Eight pictures of five differences each give the score
    // gauge its maximum of 40.
    match.begin(makeStart(8), 3, false, me());
    EXPECT_TRUE(match.inGame());
    EXPECT_TRUE(match.roundRunning());
    EXPECT_EQ(match.matchMs(), 600000u);
    EXPECT_EQ(match.startMs(), 5000u);
    EXPECT_EQ(match.pictureCount(), 8);
    EXPECT_EQ(match.scoreGauge().maximum(), 40);
    // After applyResult the round stops, the timer rewinds and presses are ignored. Only reset
    // leaves the game and clears the picture count.
    match.applyResult();
    EXPECT_FALSE(match.roundRunning());
    EXPECT_TRUE(match.timer().rewinding());
    EXPECT_EQ(match.press(300, 100, 0, 0).result.verdict, ClickVerdict::Ignored);
    match.reset();
    EXPECT_FALSE(match.inGame());
    EXPECT_EQ(match.pictureCount(), 0);
}

TEST_F(MatchTest, AFindIsReportedWithItsPointAndCountersAndAMissAsAMiss) {
    start(6);
    // The last two arguments are counters carried into the message: 3 and 1 come back incremented
    // as score 4 and found 2. The point 90, 20 on the right version hits difference 1, the same x
    // that pressDifference uses for k = 1.
    ClickOutcome hit =
        match.press(match.shown().placement.right.x + 90, match.shown().placement.right.y + 20, 3, 1);
    ASSERT_TRUE(hit.sendFound);
    EXPECT_FALSE(hit.sendMiss);
    EXPECT_EQ(hit.found.room, 7);
    EXPECT_EQ(hit.found.seat, 0);
    EXPECT_TRUE(hit.found.userId.sameBytes("me"));
    EXPECT_EQ(hit.found.picture, 0);
    EXPECT_EQ(hit.found.score, 4);
    EXPECT_EQ(hit.found.found, 2);
    EXPECT_EQ(hit.found.difference, 1);
    // x is reported relative to the version's origin, while y reads 26 rather than 20 after the
    // hot-spot shift.
    EXPECT_EQ(hit.found.x, 90);
    EXPECT_EQ(hit.found.y, 26);
    EXPECT_EQ(match.marks().isFound(0, 1), 1);
    // Side 1 records that the find was made on the right version.
    EXPECT_EQ(match.marks().mark(0, 1)->side, 1);
    EXPECT_TRUE(match.findLog().found(1));

    clock.advance(kRightClickLockMs);
    // The same difference again is a miss.
    ClickOutcome again = pressDifference(1);
    EXPECT_FALSE(again.sendFound);
    ASSERT_TRUE(again.sendMiss);
    EXPECT_EQ(again.miss.room, 7);
    EXPECT_TRUE(again.miss.userId.sameBytes("me"));
    EXPECT_TRUE(match.marks().wrongMark().active);
}

TEST_F(MatchTest, ClearingAPictureShowsTheClearBannerThenMovesToTheNextUndonePicture) {
    start(6);
    findAllOnShown();
    EXPECT_EQ(match.banner(), RoundBanner::Clear);
    EXPECT_EQ(pressDifference(0).result.verdict, ClickVerdict::Ignored) << "clicks wait for the banner";
    // findAllOnShown already waited kRightClickLockMs after the last find, so this brings the
    // clock to 1 ms short of kClearBannerMs. The banner ends on the next millisecond, and that
    // frame names picture 1 as the next undone picture.
    clock.advance(kClearBannerMs - 1 - kRightClickLockMs);
    EXPECT_FALSE(match.frame().bannerEnded);
    clock.advance(1);
    FrameEvents e = match.frame();
    EXPECT_TRUE(e.bannerEnded);
    EXPECT_EQ(e.nextPicture, 1);
    EXPECT_FALSE(e.allDone);
    EXPECT_EQ(match.banner(), RoundBanner::None);
}

TEST_F(MatchTest, TheLastPictureOfATeamEndsWithThePerfectBannerAndNoneLeft) {
    start(6, {1, 1});
    // The teammate cleared pictures 1..5.
    for (int p = 1; p < 6; ++p)
        for (int k = 0; k < kDifferences; ++k) {
            // The third field, 1, is the local team here, and the last two fields are picture p
            // and difference k. A teammate's finds are marked and play the others' sound.
            FindEffects fx = match.applyFind({1, 1, 1, 0, p, k});
            EXPECT_TRUE(fx.marked);
            EXPECT_TRUE(fx.playOthersSound);
        }
    findAllOnShown();
    // The teammate cleared the five other pictures, so clearing picture 0 shows Perfect instead of
    // Clear and leaves no undone picture.
    EXPECT_EQ(match.banner(), RoundBanner::Perfect);
    EXPECT_EQ(match.nextUndonePicture(), -1);
}

TEST_F(MatchTest, OthersFindsAreMarkedByMode) {
    struct Case {
        std::vector<int> teams;
        bool competitive;
        FindBroadcast find;
        bool marked;
        int follow;
    } cases[] = {
        // Normal individual: only the finder's bar moves.
        {{0, 0}, false, {1, 1, 0, 4, 2, 3}, false, -1},
        // Competitive individual: marked, and the room moves to the finder's picture.
        {{0, 0}, true, {1, 1, 0, 4, 2, 3}, true, 2},
        // Team, normal: the other team's finds stay unseen, the teammate's are marked.
        {{1, 2}, false, {1, 1, 2, 4, 2, 3}, false, -1},
        {{1, 1}, false, {1, 1, 1, 4, 2, 3}, true, -1},
        // Team, competitive: every find is marked.
        {{1, 2}, true, {1, 1, 2, 4, 2, 3}, true, -1},
    };
    for (const Case& c : cases) {
        // reset comes first because each case begins a new match on the same fixture.
        match.reset();
        start(6, c.teams, c.competitive);
        FindEffects fx = match.applyFind(c.find);
        EXPECT_EQ(fx.marked, c.marked) << c.teams[1] << c.competitive;
        EXPECT_EQ(match.marks().isFound(2, 3), c.marked ? 1 : 0);
        // Only competitive individual play asks the view to follow the finder, to picture 2; -1
        // means no move.
        EXPECT_EQ(fx.followPicture, c.follow);
        EXPECT_EQ(match.shown().index, 0) << "the view follows, the model does not jump by itself";
    }
    match.reset();
    start(6);
    match.applyFind({1, 1, 0, 4, 2, 3});
    // The fourth field, 4, becomes the value of bar 1.
    EXPECT_EQ(match.scoreGauge().bar(1).value, 4);
    // Six pictures are numbered 0 to 5 and differences 0 to 4, so picture 6 and difference 5 are
    // both ignored.
    EXPECT_TRUE(match.applyFind({1, 1, 0, 4, 6, 0}).ignored) << "picture beyond the match";
    EXPECT_TRUE(match.applyFind({1, 1, 0, 4, 0, 5}).ignored) << "difference beyond five";
}

TEST_F(MatchTest, ScoreGaugeModeFollowsTheTeams) {
    // Team 0 on every seat gives Individual, teams 2 and 3 give TwoTeams with those numbers as
    // teamA and teamB, and three different teams give ThreeTeams. With ten pictures sizeFrame is 2
    // in every case.
    struct Case {
        std::vector<int> teams;
        ScoreGaugeMode mode;
        int own, teamA, teamB;
    } cases[] = {
        {{0, 0, 0}, ScoreGaugeMode::Individual, 0, 0, 0},
        {{2, 3, 2, 3}, ScoreGaugeMode::TwoTeams, 1, 2, 3},
        {{3, 1, 2}, ScoreGaugeMode::ThreeTeams, 2, 1, 2},
    };
    for (const Case& c : cases) {
        start(10, c.teams);
        EXPECT_EQ(match.scoreGauge().mode(), c.mode);
        EXPECT_EQ(match.scoreGauge().ownIndex(), c.own);
        EXPECT_EQ(match.scoreGauge().sizeFrame(), 2);
        if (c.mode == ScoreGaugeMode::TwoTeams) {
            EXPECT_EQ(match.scoreGauge().teamA(), c.teamA);
            EXPECT_EQ(match.scoreGauge().teamB(), c.teamB);
        }
    }
}

TEST_F(MatchTest, PictureSwitchingWrapsAndRevealsOnlyFirstVisits) {
    start(8);
    // With 8 pictures, the previous picture of 0 wraps to 7, and the next picture of 7 wraps to 0.
    EXPECT_EQ(match.previousPicture(), 7);
    EXPECT_EQ(match.nextPicture(), 1);
    PictureShow first = match.showPicture(7, kGeometry);
    EXPECT_TRUE(first.firstVisit);
    EXPECT_EQ(match.nextPicture(), 0);
    PictureShow back = match.showPicture(0, kGeometry);
    // A revisit is not a first visit and has no transition, so its first kind is -1.
    EXPECT_FALSE(back.firstVisit);
    EXPECT_EQ(back.transitionKinds[0], -1);
    // Index 8 is out of range for 8 pictures, so the result has index -1 and picture 0 stays
    // shown.
    EXPECT_EQ(match.showPicture(8, kGeometry).index, -1) << "not a picture of this match";
    EXPECT_EQ(match.shown().index, 0);
}

TEST_F(MatchTest, TransitionKindsComeFromTheirRanges) {
    int openingKinds = 0, plainKinds = 0;
    // 39 seeds times 10 pictures. Picture 0 always uses choice 0, and any choice 0 draws kinds
    // from 50..71, while other choices draw from 0..28. The two counters prove both ranges were
    // reached.
    for (uint64_t seed = 1; seed < 40; ++seed) {
        Match m(clock, seed);
        m.begin(makeStart(10), 0, false, me());
        for (int p = 0; p < 10; ++p) {
            PictureShow s = m.showPicture(p, kGeometry);
            const bool opening = p == 0 || s.transitionChoice == 0;
            if (p == 0) EXPECT_EQ(s.transitionChoice, 0);
            for (int kind : s.transitionKinds) {
                if (opening) {
                    EXPECT_GE(kind, 50);
                    EXPECT_LE(kind, 71);
                    ++openingKinds;
                } else {
                    EXPECT_GE(kind, 0);
                    EXPECT_LE(kind, 28);
                    ++plainKinds;
                }
            }
        }
    }
    EXPECT_GT(plainKinds, 0);
    EXPECT_GT(openingKinds, 0);
}

// Everything the match draws from its random source for one play-through.
std::vector<int> playThrough(uint64_t seed) {
    // Each call has its own clock and Match, so two runs share nothing but the seed.
    ManualTickClock clock(1000);
    Match m(clock, seed);
    m.begin(makeStart(6), 1, false, me());
    std::vector<int> seen;
    for (int p = 0; p < 6; ++p) {
        PictureShow s = m.showPicture(p, kGeometry);
        const PicturePlacement& pl = m.shown().placement;
        seen.insert(seen.end(), {s.transitionChoice, s.transitionKinds[0], s.transitionKinds[1], pl.left.x,
                                 pl.left.y, pl.right.y});
        // Both hints draw from the match's random source, so their positions join the recorded
        // values.
        m.hints().showArea(m.shown(), m.marks(), m.random(), clock.nowMs());
        m.hints().showExact(m.shown(), m.marks(), m.random(), clock.nowMs());
        seen.insert(seen.end(), {m.hints().area().difference, m.hints().area().x, m.hints().area().y,
                                 m.hints().exact().difference});
        const PicturePoint o = pl.left;
        // Presses difference 0 on the left version; its marker frame and found.x are recorded.
        ClickOutcome c = m.press(o.x + 30, o.y + 25 - kCursorHotSpotDy, 0, 0);
        seen.push_back(m.marks().mark(p, 0)->marker.markerFrame);
        seen.push_back(c.found.x);
        clock.advance(2500);
    }
    return seen;
}

TEST(MatchReplay, TheSameSeedGivesTheSameJitterTransitionsHintsAndMarkers) {
    EXPECT_EQ(playThrough(77), playThrough(77));
    // The neighbouring seed 78 must change at least one recorded value.
    EXPECT_NE(playThrough(77), playThrough(78));
}

TEST_F(MatchTest, HintsPointAtUnfoundDifferencesAndGoWhenFound) {
    start(6);
    // Finding differences 0 to 3 leaves only difference 4.
    for (int k = 0; k < 4; ++k) {
        pressDifference(k);
        clock.advance(kRightClickLockMs);
    }
    // Only difference 4 is left: both hints point at it.
    ASSERT_TRUE(match.hints().showExact(match.shown(), match.marks(), match.random(), clock.nowMs()));
    ASSERT_TRUE(match.hints().showArea(match.shown(), match.marks(), match.random(), clock.nowMs()));
    const HitRect& area = match.shown().areas.areas[4];
    EXPECT_EQ(match.hints().exact().difference, 4);
    // The exact hint sits 56 left of and 53 above the area's centre.
    EXPECT_EQ(match.hints().exact().x, area.centreX() - 56);
    EXPECT_EQ(match.hints().exact().y, area.centreY() - 53);
    // The area hint's x and y plus 111 are compared with the centre. A squared distance of at most
    // 6400 keeps it within 80 pixels.
    const int dx = match.hints().area().x + 111 - area.centreX();
    const int dy = match.hints().area().y + 111 - area.centreY();
    EXPECT_LE(dx * dx + dy * dy, 80 * 80);
    // Finding difference 4 hides both hints.
    pressDifference(4);
    EXPECT_FALSE(match.hints().exact().active);
    EXPECT_FALSE(match.hints().area().active);
    // Nothing left to hint at.
    EXPECT_FALSE(match.hints().showExact(match.shown(), match.marks(), match.random(), clock.nowMs()));
}

TEST_F(MatchTest, TheMagicEyeNeedsAFullGaugeAndMovesThePicturesClicksHit) {
    start(6);
    EXPECT_FALSE(match.canRequestMagicEye(false));
    // Twenty fillGauge calls fill the hint gauge. Passing true to canRequestMagicEye means a
    // reveal is already running.
    for (int i = 0; i < 20; ++i) match.fillGauge(false);
    EXPECT_TRUE(match.canRequestMagicEye(false));
    EXPECT_FALSE(match.canRequestMagicEye(true)) << "not while a reveal runs";
    MsgMagicEyeRequest req = match.magicEyeRequest(me());
    EXPECT_EQ(req.room, 7);
    // Accepting the reply empties the gauge, and a second reply is refused while the first reveal
    // is active.
    ASSERT_TRUE(match.onMagicEyeReply(0));
    EXPECT_FALSE(match.hintGauge().full());
    EXPECT_FALSE(match.onMagicEyeReply(0)) << "one at a time";
    const PicturePlacement before = match.shown().placement;
    // After 1000 ms the reveal is in its Blink phase with the left version moved, and presses are
    // hit-tested against the moved origin.
    clock.advance(1000);
    EXPECT_EQ(match.frame().magicEye.phase, MagicEyePhase::Blink);
    const PicturePoint met = match.shown().placement.left;
    EXPECT_NE(met, before.left);
    // A click on the moved picture hits.
    EXPECT_EQ(match.press(met.x + 30, met.y + 25 - kCursorHotSpotDy, 0, 0).result.verdict,
              ClickVerdict::Found);
    // 2800 ms later, 3800 in all, the reveal has ended and the original placement is back.
    clock.advance(2800);
    EXPECT_TRUE(match.frame().magicEye.ended);
    EXPECT_EQ(match.shown().placement, before);
}

}  // namespace
}  // namespace zembla
