// The sound manager on a mixer read back directly and a clock moved by hand:
// registration, the switches, the voice rule, the unload policies, the
// delayed queue, fades and the device-less fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SoundFiles.h"
#include "platform/TempFolder.h"
#include "sound/CAdSound.h"

namespace zembla {
namespace {

// Each test gets a fresh temp folder holding three files: a 0.2 s 1000 Hz WAV, an eight-byte file
// holding only RIFF and a zero size, and a 0.5 s OGG tone; the manager logs into lines and plays
// through the fixture's mixer.
class SoundManagerTest : public ::testing::Test {
  protected:
    SoundManagerTest() {
        // Members are built before this body runs, so dir, clock and mixer already exist here.
        test::writeFile(dir.path() + "/Sound/click.wav", test::toneWav(1000, 0.2));
        test::writeFile(dir.path() + "/Sound/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0});
        test::writeFile(dir.path() + "/Music/short.ogg", test::toneOgg(440, 0.5));
        CAdSound::Host host;
        host.clock = &clock;
        host.log = [this](std::string_view line) { lines.emplace_back(line); };
        // The fallback player records each file it is asked to play and reports success.
        host.simpleWavePlayer = [this](const std::string& file) { return fallback.push_back(file), true; };
        host.refillMs = 0;
        sound = std::make_unique<CAdSound>(host);
        sound->setLogging(true);
        sound->setBaseFolder(dir.path());
        // Later tests call initialise(nullptr) to drop the device.
        sound->initialise(&mixer);
    }

    // Mixes ms of audio and moves the clock as far.
    int peak(uint32_t ms) {
        // Stereo at 22050 Hz: 50 ms is 1102 frames, so 2204 samples.
        std::vector<int16_t> out(size_t(ms) * 22050 / 1000 * 2);
        mixer.mix(out.data(), out.size() / 2);
        // The clock moves after mixing, keeping the manager's time level with the audio already
        // produced.
        clock.advance(ms);
        int p = 0;
        // Taking the int first keeps -32768 from overflowing in std::abs.
        for (int16_t s : out) p = std::max(p, std::abs(int(s)));
        return p;
    }
    size_t count(std::string_view line) const { return size_t(std::count(lines.begin(), lines.end(), line)); }

    test::TempFolder dir{"zembla-sound"};
    ManualTickClock clock{1000};
    Mixer mixer{22050};
    std::vector<std::string> lines, fallback;
    std::unique_ptr<CAdSound> sound;
};

TEST_F(SoundManagerTest, RegistersEachNameOnceAndLogsTheCounts) {
    EXPECT_TRUE(sound->registerWav("Sound\\click.wav", 3, 1, false));
    EXPECT_TRUE(sound->registerOgg("Music\\short.ogg", 3, false));
    // Returns false for a name already registered; the count below stays 2.
    EXPECT_FALSE(sound->registerWav("Sound\\click.wav", 2, 4, true));  // the first stays, not loaded
    EXPECT_FALSE(sound->isLoaded("Sound\\click.wav"));
    EXPECT_EQ(sound->registeredCount(), 2u);
    EXPECT_EQ(lines, (std::vector<std::string>{"SOUNDLOG> 1 WAV Registered(TotRes:1)",
                                               "SOUNDLOG> 1 OGG Registered(TotRes:2)"}));
    // The file is loaded on its first play, which the Created line marks.
    EXPECT_TRUE(sound->playEffect("Sound\\click.wav"));
    EXPECT_EQ(count("SOUNDLOG> 1/1 WAV Created(Sound\\click.wav)"), 1u);
    // The tone's amplitude is 20000, so a peak above 15000 shows it is sounding.
    EXPECT_GT(peak(50), 15000);

    EXPECT_FALSE(sound->playEffect("Sound\\missing.wav"));
    EXPECT_EQ(lines.back(), "SOUNDLOG> Playing failed - Unregistered WAV(Sound\\missing.wav)");
    sound->releaseAll();
    EXPECT_EQ(lines.back(), "SOUNDLOG> All Sound Resource Destroyed.");
    EXPECT_EQ(sound->registeredCount(), 0u);
    // Releasing drops every registration and every mixer buffer.
    EXPECT_EQ(mixer.bufferCount(), 0u);
}

TEST_F(SoundManagerTest, EffectsOffSucceedsSilently) {
    sound->registerWav("Sound\\click.wav", 3, 1, false);
    sound->setEffectsOff(true);
    EXPECT_TRUE(sound->playEffect("Sound\\click.wav"));
    // With effects off even an unregistered name reports success, and nothing is loaded or heard.
    EXPECT_TRUE(sound->playEffect("Sound\\never-registered.wav"));
    EXPECT_EQ(peak(50), 0);
    EXPECT_FALSE(sound->isLoaded("Sound\\click.wav"));
    sound->setEffectsOff(false);
    EXPECT_TRUE(sound->playEffect("Sound\\click.wav"));
    EXPECT_GT(peak(50), 15000);
}

TEST_F(SoundManagerTest, OneVoiceRestartsOnlyWhenForced) {
    sound->registerWav("Sound\\click.wav", 3, 1, true);  // 200 ms long
    ASSERT_TRUE(sound->playWav("Sound\\click.wav", false, 100, false));
    peak(100);
    EXPECT_TRUE(sound->playWav("Sound\\click.wav", false, 100, false));  // busy: nothing happens
    // 100 + 110 = 210 ms after the first start, past the clip's 200 ms.
    peak(110);
    EXPECT_FALSE(sound->isPlaying("Sound\\click.wav"));  // it ended where the first play would

    ASSERT_TRUE(sound->playWav("Sound\\click.wav", false, 100, false));
    peak(100);
    EXPECT_TRUE(sound->playWav("Sound\\click.wav", false, 100, true));  // forced: from the start
    // Restarted at 100 ms, the clip has played 110 of its 200 ms and still sounds; 100 ms more
    // ends it.
    peak(110);
    EXPECT_TRUE(sound->isPlaying("Sound\\click.wav"));
    peak(100);
    EXPECT_FALSE(sound->isPlaying("Sound\\click.wav"));
}

TEST_F(SoundManagerTest, PolicyTwoUnloadsAfterThirtyIdleSecondsAndReloads) {
    sound->registerWav("Sound\\click.wav", 2, 1, false);
    ASSERT_TRUE(sound->playEffect("Sound\\click.wav"));
    peak(300);  // played out
    clock.advance(29'500);
    // 300 + 29 500 = 29 800 ms since the play, so it is still loaded; 300 ms more make 30 100, and
    // the next tick unloads it.
    sound->tick();
    EXPECT_TRUE(sound->isLoaded("Sound\\click.wav"));
    clock.advance(300);
    sound->tick();
    EXPECT_FALSE(sound->isLoaded("Sound\\click.wav"));
    EXPECT_EQ(count("SOUNDLOG> Release Sound Object(Sound\\click.wav)"), 1u);
    EXPECT_EQ(count("SOUNDLOG> Resource Status : (WAV=0/1, MCI=0/0, OGG=0/0)"), 1u);
    ASSERT_TRUE(sound->playEffect("Sound\\click.wav"));
    // Playing again reloads it, so Created is logged a second time.
    EXPECT_EQ(count("SOUNDLOG> 1/1 WAV Created(Sound\\click.wav)"), 2u);
}

TEST_F(SoundManagerTest, UnloadPoliciesKeepWhatIsPlayingOrRecent) {
    struct Case {
        int policy;
        bool play;
        uint32_t idleMs;
        bool unloaded;
    } cases[] = {{1, false, 10'000, false},  {1, false, 10'001, true},    {1, true, 300, true},
                 {2, false, 300'000, false}, {2, false, 300'001, true},   {3, true, 180'000, false},
                 {3, true, 180'001, true},   {4, false, 1'800'001, true}, {5, true, 90'000'000, false},
                 {9, false, 20, true}};
    // Each pair of cases sits one millisecond either side of a policy's limit, for example 10 000
    // kept and 10 001 unloaded under policy 1; releaseAll resets the manager between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "policy " << c.policy << " idle " << c.idleMs);
        sound->releaseAll();
        sound->registerWav("Sound\\click.wav", c.policy, 1, true);
        // peak(300) plays the whole 200 ms clip and moves the clock 300 ms.
        if (c.play) sound->playEffect("Sound\\click.wav"), peak(300);
        clock.advance(c.idleMs - (c.play ? 300 : 0));  // the play's 300 ms count as idle
        sound->tick();
        EXPECT_EQ(!sound->isLoaded("Sound\\click.wav"), c.unloaded);
    }
    // Nothing is unloaded while it sounds.
    sound->releaseAll();
    sound->registerWav("Sound\\click.wav", 9, 1, false);
    // Checked 50 ms after the start, inside the 200 ms clip, where policy 9's idle case was
    // unloaded after only 20 ms.
    sound->playWav("Sound\\click.wav", true, 100, false);
    clock.advance(50);
    sound->tick();
    EXPECT_TRUE(sound->isLoaded("Sound\\click.wav"));
}

TEST_F(SoundManagerTest, QueuedEffectsPlayUnlessTheyComeDueTooLate) {
    // The effect is due 100 ms after queueing.
    sound->queueEffect(100, "Sound\\click.wav", 0, 100);  // registered when due
    clock.advance(700);                                   // due 600 ms ago
    sound->tick();
    EXPECT_EQ(sound->queued(), 0u);
    // An effect that comes due too late is dropped without being loaded or heard.
    EXPECT_FALSE(sound->isLoaded("Sound\\click.wav"));
    EXPECT_EQ(peak(50), 0);

    sound->queueEffect(100, "Sound\\click.wav", 0, 100);
    clock.advance(50);
    sound->tick();
    EXPECT_EQ(sound->queued(), 1u);  // not due yet
    clock.advance(450);              // 400 ms late
    sound->tick();
    EXPECT_EQ(sound->queued(), 0u);
    // 400 ms late is still in time, so it plays.
    EXPECT_GT(peak(50), 15000);
}

TEST_F(SoundManagerTest, FadesMoveTheVolumeOverTheirDuration) {
    sound->registerWav("Sound\\click.wav", 3, 1, true);
    sound->playWav("Sound\\click.wav", true, 80, false);
    sound->fade("Sound\\click.wav", 20, 1000);
    clock.advance(250);
    sound->tick();
    // Linear from 80 to 20 over 1000 ms: after 250 ms, 80 - 60 * 250 / 1000 = 65.
    EXPECT_EQ(sound->volumeOf("Sound\\click.wav"), 65);
    clock.advance(1000);
    sound->tick();
    // Past the duration the volume stays at the target.
    EXPECT_EQ(sound->volumeOf("Sound\\click.wav"), 20);
    sound->fade("Sound\\click.wav", 0, 0);  // 0 ms means 1
    clock.advance(1);
    sound->tick();
    EXPECT_EQ(sound->volumeOf("Sound\\click.wav"), 0);
    // At volume 0 the mix is silent.
    EXPECT_EQ(peak(20), 0);
}

TEST_F(SoundManagerTest, FilesThatCannotLoadFailOnceAndStayQuiet) {
    sound->registerWav("Sound\\broken.wav", 3, 1, false);
    sound->registerWav("Sound\\absent.wav", 3, 1, false);
    EXPECT_FALSE(sound->playEffect("Sound\\broken.wav"));
    // Each failure is logged with its reason.
    EXPECT_EQ(lines.back(), "SOUNDLOG> Loading failed - WAV(Sound\\broken.wav): not a RIFF WAVE file");
    EXPECT_FALSE(sound->playEffect("Sound\\absent.wav"));
    EXPECT_EQ(lines.back(), "SOUNDLOG> Loading failed - WAV(Sound\\absent.wav): cannot be read");
    // The log length is taken here, so that a second play of the broken file can be shown to add
    // no line.
    const size_t logged = lines.size();
    EXPECT_FALSE(sound->playEffect("Sound\\broken.wav"));
    EXPECT_EQ(lines.size(), logged);  // never tried again
    EXPECT_TRUE(sound->hasFailed("Sound\\broken.wav"));
    // Registering with true reads the file at once, so a WAV registered as OGG fails at
    // registration.
    EXPECT_FALSE(sound->registerOgg("Sound\\click.wav", 3, true));  // not Vorbis
    EXPECT_EQ(lines.back(), "SOUNDLOG> Loading failed - OGG(Sound\\click.wav)");
}

TEST_F(SoundManagerTest, WithoutADeviceEffectsFallBackAndMusicStaysSilent) {
    sound->initialise(nullptr);
    sound->registerWav("Sound\\click.wav", 3, 1, false);
    sound->registerOgg("Music\\short.ogg", 3, false);
    EXPECT_TRUE(sound->playEffect("Sound\\click.wav"));
    ASSERT_EQ(fallback.size(), 1u);
    // Without a device the fallback gets the full path under the base folder, with forward
    // slashes.
    EXPECT_EQ(fallback[0], dir.path() + "/Sound/click.wav");
    EXPECT_FALSE(sound->playMusic("Music\\short.ogg", true, 100, 0));
    // Music has no fallback: the play fails and no buffer is made.
    EXPECT_EQ(mixer.bufferCount(), 0u);
}

TEST_F(SoundManagerTest, MusicOffStopsTheMusicAndLaterPlaysSucceedSilently) {
    sound->registerOgg("Music\\short.ogg", 3, false);
    ASSERT_TRUE(sound->playMusic("Music\\short.ogg", true, 100, 0));
    EXPECT_GT(peak(100), 5000);
    sound->setMusicOff(true);
    // Switching music off stops what is playing.
    EXPECT_FALSE(sound->isPlaying("Music\\short.ogg"));
    EXPECT_TRUE(sound->playMusic("Music\\short.ogg", true, 100, 0));
    // Later music plays report success, but nothing is heard.
    EXPECT_EQ(peak(100), 0);
}

TEST_F(SoundManagerTest, NamesBecomePathsUnderTheBaseFolder) {
    sound->setBaseFolder("/srv/game");
    EXPECT_EQ(sound->pathOf("Sound\\click.wav"), "/srv/game/Sound/click.wav");
    // A name starting with "." keeps its own relative path instead of joining the base folder, and
    // its letters keep their case.
    EXPECT_EQ(sound->pathOf(".\\sound\\Intro.wav"), "./sound/Intro.wav");
    // An absolute path is kept as it is.
    EXPECT_EQ(sound->pathOf("/abs/x.wav"), "/abs/x.wav");
}

}  // namespace
}  // namespace zembla
