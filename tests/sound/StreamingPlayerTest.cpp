// The music player on a mixer at the music's own rate, read back sample by
// sample against the decoder's output: the ring's size, the loop's seam,
// the end of a piece that does not loop, and streams that are not music.
#include <gtest/gtest.h>

#include <vector>

#include "SoundFiles.h"
#include "sound/OggDecoder.h"
#include "sound/StreamingPlayer.h"

namespace zembla {
namespace {

std::vector<int16_t> decodeAll(const std::vector<uint8_t>& ogg) {
    OggDecoder d;
    std::vector<int16_t> all, block(4096 * 2);
    if (!d.openMemory(ogg)) return all;
    while (size_t n = d.read(block.data(), 4096))
        all.insert(all.end(), block.begin(), block.begin() + long(n * 2));
    return all;
}

// Plays for `ms`, refilling after every 250 ms as the timer would.
std::vector<int16_t> capture(Mixer& mixer, StreamingPlayer& player, uint32_t ms) {
    std::vector<int16_t> out(size_t(ms) * 22050 / 1000 * 2);
    const size_t step = 250 * 22050 / 1000;
    for (size_t at = 0; at < out.size() / 2; at += step) {
        mixer.mix(out.data() + at * 2, std::min(step, out.size() / 2 - at));
        player.refill();
    }
    return out;
}

TEST(StreamingPlayer, LoopsWithoutAGapWhetherShorterOrLongerThanTheRing) {
    struct Case {
        double seconds;
        size_t ringFrames;
    } cases[] = {{0.5, 11025}, {3.0, 44100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const std::vector<uint8_t> ogg = test::toneOgg(330, c.seconds);
        const std::vector<int16_t> ref = decodeAll(ogg);
        ASSERT_EQ(ref.size(), size_t(c.seconds * 22050) * 2);
        Mixer mixer(22050);
        StreamingPlayer player(&mixer, 0);
        ASSERT_TRUE(player.openMemory(ogg));
        EXPECT_EQ(player.ringFrames(), c.ringFrames);  // 2000 ms, or the whole piece
        ASSERT_TRUE(player.play(true, 100, 0));
        const std::vector<int16_t> out = capture(mixer, player, uint32_t(c.seconds * 1000 * 3.5));
        size_t wrong = 0, first = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] != ref[i % ref.size()] && wrong++ == 0) first = i;
        }
        EXPECT_EQ(wrong, 0u) << "first difference at frame " << first / 2 << " of a loop of "
                             << ref.size() / 2;
        EXPECT_TRUE(player.isPlaying());
    }
}

TEST(StreamingPlayer, APieceThatDoesNotLoopEndsInSilenceAndStops) {
    const std::vector<uint8_t> ogg = test::toneOgg(330, 3.0);
    const std::vector<int16_t> ref = decodeAll(ogg);
    Mixer mixer(22050);
    StreamingPlayer player(&mixer, 0);
    ASSERT_TRUE(player.openMemory(ogg));
    ASSERT_TRUE(player.play(false, 100, 0));
    const std::vector<int16_t> out = capture(mixer, player, 4500);
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), out.begin()));
    // After the last sample at most one refill period of the ring sounds again... as silence.
    EXPECT_TRUE(std::all_of(out.begin() + long(ref.size()), out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_FALSE(player.isPlaying());
    // Played again it starts from the top.
    ASSERT_TRUE(player.play(false, 100, 0));
    const std::vector<int16_t> again = capture(mixer, player, 500);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), ref.begin()));
}

TEST(StreamingPlayer, StreamsThatAreNotMusicDoNotOpen) {
    Mixer mixer(22050);
    StreamingPlayer player(&mixer, 0);
    const std::vector<uint8_t> garbage(5000, 0x4F);
    EXPECT_FALSE(player.openMemory(garbage));
    EXPECT_FALSE(player.play(true, 100, 0));
    EXPECT_FALSE(player.openMemory({}));
    EXPECT_FALSE(player.open("/nonexistent/music.ogg"));
    StreamingPlayer noDevice(nullptr, 0);
    const std::vector<uint8_t> ogg = test::toneOgg(330, 0.5);
    EXPECT_FALSE(noDevice.openMemory(ogg));

    // A piece cut short plays what is there and ends; it never hangs.
    const std::vector<uint8_t> cut(ogg.begin(), ogg.begin() + long(ogg.size() / 2));
    if (player.openMemory(cut)) {
        ASSERT_TRUE(player.play(false, 100, 0));
        capture(mixer, player, 3000);
        EXPECT_FALSE(player.isPlaying());
    }
    EXPECT_EQ(mixer.bufferCount(), player.ringFrames() ? 1u : 0u);
}

TEST(StreamingPlayer, TheRefillTimerKeepsARealPlayGoing) {
    const std::vector<uint8_t> ogg = test::toneOgg(330, 3.0);
    Mixer mixer(22050);
    StreamingPlayer player(&mixer);  // the 250 ms timer refills on its own thread
    ASSERT_TRUE(player.openMemory(ogg));
    ASSERT_TRUE(player.play(true, 100, 0));
    std::vector<int16_t> out(2048 * 2);
    for (int i = 0; i < 20; ++i) mixer.mix(out.data(), 2048);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.close();
    EXPECT_EQ(mixer.bufferCount(), 0u);
}

}  // namespace
}  // namespace zembla
