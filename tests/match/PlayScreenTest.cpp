// The play screen wired to its match: clicks become the messages they must,
// the timer's banners come once each, marks land on their differences, the
// reveal ends on the whole picture, and bad input draws nothing.
#include <gtest/gtest.h>

#include "PlayScreenFixture.h"

namespace zembla::playtest {
namespace {

// Inclusive bounds of the play area; the tests compare with <= on the right and bottom.
constexpr PixelBox kPlay{kPlayLeft, kPlayTop, kPlayRight, kPlayBottom};

class PlayScreenTest : public ::testing::Test {
  protected:
    // Named after the running test, so each test writes its pictures to its own folder; the rig is
    // built before SetUp runs.
    PlayScreenRig rig{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // A failing ASSERT in SetUp stops the test before its body.
    void SetUp() override { ASSERT_TRUE(rig.ready); }
};

TEST_F(PlayScreenTest, AHitSendsFoundWithItsPointAndAMissSendsMissAndLocksTwoSeconds) {
    ASSERT_TRUE(rig.start(6));
    // Difference 0 is record 0 (x 10..50, y 10..40); click it on the right picture.
    rig.click(rig.clickPoint(31, 22, 1));
    ASSERT_EQ(rig.sink.sent.size(), 1u);
    MsgFound found;
    ASSERT_TRUE(rig.sink.sent[0].read(found));
    // Slot 3 and room 12 come from the rig's constructor; score and found are both 1 after the
    // first hit.
    EXPECT_EQ(rig.sink.sent[0].slot, 3);
    EXPECT_EQ(found.room, 12);
    EXPECT_EQ(found.difference, 0);
    EXPECT_EQ(found.picture, 0);
    EXPECT_EQ(found.score, 1);
    EXPECT_EQ(found.found, 1);
    EXPECT_EQ(found.x, 31);
    EXPECT_EQ(found.y, 22);
    EXPECT_EQ(rig.sound.count(GameSound::Correct), 1);
    EXPECT_EQ(rig.screen.cursor().mode(), CCursor::Correct);

    // 400 ms later a click on no difference is a miss.
    rig.clock.advance(kRightClickLockMs);
    // Local (650, 200) lies past record 9's x 550..590 and below every record's y 10..40, so it
    // hits nothing.
    rig.click(rig.clickPoint(650, 200, 0));
    ASSERT_EQ(rig.sink.sent.size(), 2u);
    EXPECT_EQ(rig.sink.sent[1].signal(), MsgMiss::kSignal);
    EXPECT_EQ(rig.sound.count(GameSound::Wrong), 1);
    EXPECT_EQ(rig.screen.cursor().mode(), CCursor::Wrong);

    // Locked for 2000 ms: at 1999 a click on difference 1 sends nothing, at 2000 it is found.
    rig.clock.advance(kWrongClickLockMs - 1);
    rig.screen.update();  // the cursor's wrong reaction has played by now
    ASSERT_NE(rig.screen.cursor().mode(), CCursor::Wrong);
    // Local x 90 lies inside record 1's x 70..110, so once the lock ends this click finds
    // difference 1.
    rig.click(rig.clickPoint(90, 25, 0));
    EXPECT_EQ(rig.sink.sent.size(), 2u);
    rig.clock.advance(1);
    rig.click(rig.clickPoint(90, 25, 0));
    ASSERT_EQ(rig.sink.sent.size(), 3u);
    ASSERT_TRUE(rig.sink.sent[2].read(found));
    EXPECT_EQ(found.difference, 1);
}

TEST_F(PlayScreenTest, PressesOutsideThePicturesOrAfterTheLocalSeatFinishedSendNothing) {
    ASSERT_TRUE(rig.start(6));
    // Three presses: beside the pictures inside the play area, outside the play area, and on
    // difference 0 after the local seat finished; none may send.
    rig.click({kPlayLeft + 2, kPlayTop + 2});  // in the play area, beside the pictures
    rig.click({20, 700});
    rig.screen.setLocalFinished(true);
    rig.click(rig.clickPoint(31, 22, 0));
    EXPECT_TRUE(rig.sink.sent.empty());
}

TEST_F(PlayScreenTest, HalfAndHurryBannersStartOnceEachAtSteps30And55) {
    ASSERT_TRUE(rig.start(6));  // time option 0: 180000 ms
    const uint32_t start = rig.match.startMs();
    struct Frame {
        uint32_t at;
        BannerKind banner;
    } frames[] = {{89999, BannerKind::None},  {90000, BannerKind::Half},   {95000, BannerKind::None},
                  {164999, BannerKind::None}, {165000, BannerKind::Hurry}, {170000, BannerKind::None}};
    for (const Frame& f : frames) {
        // Drawing drives the banners, so the clock is set and a frame drawn for each probe; each
        // sound must still play only once across all six frames.
        rig.clock.set(start + f.at);
        rig.screen.draw(rig.page);
        if (f.banner != BannerKind::None)
            EXPECT_EQ(rig.screen.banner(), f.banner) << f.at;
        else
            EXPECT_EQ(rig.screen.banner(), BannerKind::None) << f.at;
    }
    EXPECT_EQ(rig.sound.count(GameSound::Half), 1);
    EXPECT_EQ(rig.sound.count(GameSound::HurryUp), 1);
    EXPECT_TRUE(rig.screen.cursor().hurry());
}

TEST_F(PlayScreenTest, TheRevealEndsOnTheComposedPictureAndLocksSwitchingWhileItRuns) {
    ASSERT_TRUE(rig.start(8));
    EXPECT_TRUE(rig.screen.transitionRunning());
    // While the reveal runs 'A' is refused and the picture stays.
    EXPECT_FALSE(rig.screen.key('A'));  // previous waits for the reveal
    rig.clock.advance(CScrollMan::kDurationMs / 2);
    rig.screen.draw(rig.page);
    // The half-way hash must differ from the settled one, showing the reveal draws an intermediate
    // frame.
    const uint64_t midway = pageHash(rig.page);
    rig.settle();
    EXPECT_FALSE(rig.screen.transitionRunning());
    EXPECT_NE(pageHash(rig.page), midway);

    // Both sides show image 1, and image 0 inside the areas whose base version they show.
    const PicturePlacement& p = rig.match.shown().placement;
    struct Probe {
        int side, x, y, image;
    } probes[] = {{0, 300, 200, 1}, {1, 300, 200, 1}, {0, 30, 25, 1},  {1, 30, 25, 0},
                  {0, 90, 25, 0},   {1, 90, 25, 1},   {0, 400, 25, 1}, {1, 400, 25, 1}};
    for (const Probe& pr : probes) {
        const PicturePoint o = pr.side == 0 ? p.left : p.right;
        EXPECT_EQ(rig.page.pixel(o.x + pr.x, o.y + pr.y), picturePixel(pr.image, pr.x, pr.y))
            << pr.side << " " << pr.x << "," << pr.y;
    }
    // After the reveal 'A' works and steps back from picture 0 to the last of eight, index 7.
    EXPECT_TRUE(rig.screen.key('A'));
    EXPECT_EQ(rig.match.shown().index, 7);
}

TEST_F(PlayScreenTest, MarksAreDrawnAtTheirHitRecordCentresOnBothPicturesAndNowhereElse) {
    ASSERT_TRUE(rig.start(6));
    rig.settle();
    CPage before;
    ASSERT_TRUE(before.create(1024, 768));
    // The settled page is copied so every pixel the mark changes can be found.
    before.blitPage(0, 0, rig.page);

    rig.click(rig.clickPoint(150, 25, 0));  // difference 2: record 2, x 130..170, centre (150, 25)
    ASSERT_EQ(rig.sink.count(MsgFound::kSignal), 1);
    rig.clock.advance(1000);  // the appear animation has played
    rig.screen.draw(rig.page);

    const PicturePlacement& p = rig.match.shown().placement;
    int changedIn[2] = {0, 0}, changedOutside = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (before.pixel(x, y) == rig.page.pixel(x, y)) continue;
            bool inside = false;
            for (int side = 0; side < 2; ++side) {
                const PicturePoint o = side == 0 ? p.left : p.right;
                // Each side's expected mark box is a 60 x 72 cursor frame centred on x 150 and
                // reaching 42 rows above y 25, clipped to the picture; clipping at the top leaves
                // at most 55 rows by 60 = 3300 pixels, above the 1000 required.
                const PixelBox mark = PixelBox::ofSize(o.x + 150 - 30, o.y + 25 - 42, 60, 72)
                                          .intersect(PixelBox::ofSize(o.x, o.y, p.width, p.height));
                if (x >= mark.left && x <= mark.right && y >= mark.top && y <= mark.bottom) {
                    ++changedIn[side];
                    inside = true;
                }
            }
            changedOutside += !inside;
        }
    EXPECT_GT(changedIn[0], 1000);
    EXPECT_GT(changedIn[1], 1000);
    EXPECT_EQ(changedOutside, 0);
}

TEST_F(PlayScreenTest, BadInputDrawsNothingNewAnywhere) {
    ASSERT_TRUE(rig.start(6));
    rig.settle();
    const uint64_t drawn = pageHash(rig.page);

    // Six pictures make 0..5 the valid indices, so 6, -1 and 255 must all fail.
    EXPECT_FALSE(rig.screen.showPicture(6));
    EXPECT_FALSE(rig.screen.showPicture(-1));
    EXPECT_FALSE(rig.screen.showPicture(255));
    // Each find names a difference outside 0..4, a picture beyond the six, or a negative value;
    // the match must flag each as ignored and the screen must draw nothing for it.
    for (auto [picture, k] : {std::pair{0, 7}, {12, 0}, {-1, 2}, {0, -1}}) {
        FindBroadcast f;
        f.finderTableIndex = 1;
        f.finderServerSeat = 1;
        f.picture = picture;
        f.difference = k;
        const FindEffects fx = rig.match.applyFind(f);
        EXPECT_TRUE(fx.ignored);
        rig.screen.onFind(fx);
    }
    rig.screen.draw(rig.page);
    EXPECT_EQ(pageHash(rig.page), drawn);
    EXPECT_EQ(rig.match.shown().index, 0);
}

TEST_F(PlayScreenTest, APictureLargerThanThePlayAreaWithRecordsOutsideItStaysInsideThePlayArea) {
    ASSERT_TRUE(rig.start(6));
    rig.settle();
    CPage normal;
    ASSERT_TRUE(normal.create(1024, 768));
    normal.blitPage(0, 0, rig.page);

    // Number 101 is the file of index 1; it is replaced by a 900 x 700 picture whose six records
    // start at x 1010, past its width.
    rig.writePicture(101, pictureFile(900, 700, 6, 1000));  // too big, six records, all shifted off the right
    rig.clock.advance(kRightClickLockMs);
    ASSERT_TRUE(rig.screen.key('D'));
    rig.settle();
    // The mark reaches above the click, so a miss at local y 25 puts part of it over the play
    // area's top edge, where nothing may be drawn.
    rig.click(rig.clickPoint(700, 25, 0));  // a miss whose mark reaches above the play area
    EXPECT_EQ(rig.sink.count(MsgMiss::kSignal), 1);
    rig.screen.draw(rig.page);
    // Every pixel outside the play area and the counter's corner must match the page drawn with
    // the normal picture.
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (x >= kPlay.left && x <= kPlay.right && y >= kPlay.top && y <= kPlay.bottom) continue;
            if (x >= CPlayScr::kCounterX && y >= CPlayScr::kCounterY) continue;  // the counter reads 2 now
            ASSERT_EQ(rig.page.pixel(x, y), normal.pixel(x, y)) << x << "," << y;
        }
}

TEST_F(PlayScreenTest, AMissingPictureFileIsReportedAndNothingIsShown) {
    // Picture index 1 gets no file, so stepping to it with 'D' fails.
    ASSERT_TRUE(rig.start(6, false, {1}));
    rig.settle();
    EXPECT_FALSE(rig.screen.key('D'));
    EXPECT_EQ(rig.listener.failure, kPictureMissingText);
    EXPECT_FALSE(rig.match.shown().loaded);
    rig.screen.draw(rig.page);
    // Samples every seventh pixel of the play area; each must be the screen's ground colour.
    for (int y = kPlay.top; y <= kPlay.bottom; y += 7)
        for (int x = kPlay.left; x <= kPlay.right; x += 7) ASSERT_EQ(rig.page.pixel(x, y), CPlayScr::kGround);
}

TEST_F(PlayScreenTest, AClearedPictureShowsTheClearBannerThenTheNextUndonePicture) {
    ASSERT_TRUE(rig.start(6));
    rig.settle();
    for (int k = 0; k < kDifferences; ++k) {
        // Local (30 + 60k, 25) is the centre of record k; waiting kRightClickLockMs after each hit
        // lets the next click through, as in the first test.
        rig.click(rig.clickPoint(30 + 60 * k, 25, k % 2));
        rig.clock.advance(kRightClickLockMs);
    }
    EXPECT_EQ(rig.sink.count(MsgFound::kSignal), 5);
    EXPECT_EQ(rig.match.banner(), RoundBanner::Clear);
    EXPECT_EQ(rig.sound.count(GameSound::Clear), 1);
    EXPECT_TRUE(rig.screen.switchingLocked());
    EXPECT_FALSE(rig.screen.key('D'));
    // The clear banner ends exactly at its start plus kClearBannerMs; that draw moves on to index
    // 1, the next undone picture.
    rig.clock.set(rig.match.bannerStartMs() + kClearBannerMs);
    rig.screen.draw(rig.page);
    EXPECT_EQ(rig.match.shown().index, 1);
    EXPECT_EQ(rig.match.banner(), RoundBanner::None);
}

TEST_F(PlayScreenTest, ACompetitiveFindByAnotherPlayerMovesTheLocalUserToItsPicture) {
    ASSERT_TRUE(rig.start(6, true));
    FindBroadcast f;
    f.finderTableIndex = 1;
    f.finderServerSeat = 1;
    f.finderFoundTotal = 1;
    f.picture = 3;
    f.difference = 2;
    // Seat 1 finds on picture 3 while the local user shows picture 0; in competitive play the
    // screen jumps to picture 3 and plays the team-find sound.
    rig.screen.onFind(rig.match.applyFind(f));
    EXPECT_EQ(rig.match.shown().index, 3);
    EXPECT_EQ(rig.sound.count(GameSound::TeamFind), 1);
}

TEST_F(PlayScreenTest, TheMagicEyeIsAskedForWhenFullAndClicksDuringItHitTheMovedPictures) {
    ASSERT_TRUE(rig.start(6));
    rig.settle();
    EXPECT_FALSE(rig.screen.key('S'));  // the gauge is empty
    // Twenty fills bring the gauge to full, which plays its sound once; 'S' then sends exactly one
    // request.
    for (int i = 0; i < 20; ++i) rig.screen.onGaugeFill(false);
    EXPECT_EQ(rig.sound.count(GameSound::MagicEyeFull), 1);
    EXPECT_TRUE(rig.screen.key('S'));
    ASSERT_EQ(rig.sink.count(MsgMagicEyeRequest::kSignal), 1);

    const PicturePlacement home = rig.match.shown().placement;
    ASSERT_TRUE(rig.screen.onMagicEyeReply(0));
    // The reply starts the slide; 100 ms past kMagicEyeSlideMs the pictures have met and left
    // their home placement.
    rig.clock.advance(kMagicEyeSlideMs + 100);  // met and blinking
    rig.screen.draw(rig.page);
    const PicturePlacement moved = rig.match.shown().placement;
    ASSERT_NE(moved.left, home.left);
    // Local (150, 25) of the moved left picture is record 2's centre, so difference 2 reported
    // here shows hit testing follows the moved placement.
    rig.click({moved.left.x + 150, moved.left.y + 25 - kCursorHotSpotDy});
    MsgFound found;
    ASSERT_TRUE(rig.sink.sent.back().read(found));
    EXPECT_EQ(found.difference, 2);

    // After kMagicEyeEndMs more the placement is back home and the twinkle has played once.
    rig.clock.advance(kMagicEyeEndMs);
    rig.screen.draw(rig.page);
    EXPECT_EQ(rig.match.shown().placement, home);
    EXPECT_EQ(rig.sound.count(GameSound::Twinkle), 1);
}

}  // namespace
}  // namespace zembla::playtest
