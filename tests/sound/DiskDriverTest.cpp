// The client's sound service on a real SDL audio driver that writes what it
// plays to a file (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE set by ctest):
// the lobby music and a button's click are found in the written samples.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "SoundFiles.h"
#include "controls/SkinClickSound.h"
#include "platform/EventLoop.h"
#include "platform/PathTranslator.h"
#include "platform/TempFolder.h"
#include "platform/WindowManager.h"
#include "sound/ClientSound.h"

namespace zembla {
namespace {

constexpr double kMusicHz = 300, kClickHz = 3000;

// The level of one frequency in a window of the left channel (Goertzel), 0..~1.
double level(const std::vector<int16_t>& s, size_t firstFrame, size_t frames, double hz, int rate) {
    const double w = 2 * M_PI * hz / rate, c = 2 * std::cos(w);
    double p1 = 0, p2 = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double p0 = s[(firstFrame + i) * 2] / 32768.0 + c * p1 - p2;
        p2 = p1, p1 = p0;
    }
    return std::sqrt(p1 * p1 + p2 * p2 - c * p1 * p2) * 2 / double(frames);
}

TEST(SoundDiskDriver, TheLobbyMusicAndAClickAreWrittenToTheFile) {
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(file && driver && std::string(driver) == "disk") << "run by ctest with the disk driver";
    test::TempFolder dir("zembla-disk");
    test::writeFile(dir.path() + "/Sound/click.wav", test::toneWav(kClickHz, 0.2, 30000));
    test::writeFile(dir.path() + "/Music/LobbyMusic01.ogg", test::toneOgg(kMusicHz, 1.0, 0.4f));
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    PathTranslator::instance().forget();

    EventLoop loop;
    WindowManager windows(loop);
    ClientSound sound(windows);
    sound.start();
    ASSERT_FALSE(sound.deviceFailed()) << sound.device().lastError();
    EXPECT_EQ(sound.device().driver(), "disk");
    const int rate = sound.device().rate();
    const uintmax_t start = std::filesystem::file_size(file);
    sound.playMusic(Music::Lobby);
    SkinClickSound::play();

    // Waits for the driver to have written 1.5 s more (what proves the
    // audio is in the file), pumping the loop so the manager ticks.
    const uintmax_t want = start + uintmax_t(rate) * 4 * 3 / 2;
    for (int i = 0; i < 1000 && std::filesystem::file_size(file) < want; ++i) loop.pumpOnce(10);
    sound.stop();
    std::filesystem::current_path(home);
    ASSERT_GE(std::filesystem::file_size(file), want);

    std::vector<uint8_t> bytes = test::readBytes(file);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    const size_t first = size_t(start / 4), window = size_t(rate) / 20;  // 50 ms windows
    double clickPeak = 0, musicEarly = 0, clickLate = 1, musicLate = 0;
    for (size_t f = first; f + window <= first + size_t(rate) * 3 / 2; f += window) {
        const double t = double(f - first) / rate;
        const double click = level(s, f, window, kClickHz, rate), music = level(s, f, window, kMusicHz, rate);
        if (t < 0.4) clickPeak = std::max(clickPeak, click), musicEarly = std::max(musicEarly, music);
        if (t > 0.9 && t < 1.4)
            clickLate = std::min(clickLate, click), musicLate = std::max(musicLate, music);
    }
    EXPECT_GT(clickPeak, 0.3) << "the click";
    EXPECT_GT(musicEarly, 0.2) << "the music's start";
    EXPECT_GT(musicLate, 0.2) << "the music looping on";
    EXPECT_LT(clickLate, 0.05) << "the click is over";
}

}  // namespace
}  // namespace zembla
