// The mixer read back directly: volumes on the hundredths-of-a-decibel
// scale, saturation instead of wrap-around, resampling and looping.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Mixer.h"

namespace zembla {
namespace {

// Frames times channels samples, all the same value, in a shared vector that AudioBuffer takes.
AudioBuffer::Samples constant(size_t frames, int16_t value, int channels = 1) {
    return std::make_shared<std::vector<int16_t>>(frames * size_t(channels), value);
}

TEST(Mixer, VolumePercentagesBecomeCentibelsScaledByTheMaster) {
    struct Case {
        int master, volume, centibels;
    } cases[] = {{100, 50, -5000}, {100, 100, 0},    {100, 0, -10000}, {50, 100, -5000},
                 {50, 50, -7500},  {0, 100, -10000}, {100, 150, 0},    {100, -5, -10000}};
    // The cases follow master times volume over 100, clamped to 0..100, mapped linearly onto
    // -10000..0: master 50 and volume 50 give 25%, so -7500.
    Mixer mixer(48000);
    for (const Case& c : cases) {
        mixer.setMasterVolume(c.master);
        EXPECT_EQ(mixer.volumeToCentibels(c.volume), c.centibels) << c.master << " " << c.volume;
    }
    // Pan is the percentage times 100, from -10000 for full left.
    EXPECT_EQ(Mixer::panToCentibels(-100), -10000);
    EXPECT_EQ(Mixer::panToCentibels(35), 3500);
}

TEST(Mixer, LoudVoicesSaturateInsteadOfWrappingAround) {
    Mixer mixer(22050);
    AudioBuffer a(mixer, {1, 22050}, constant(1000, 30000));
    AudioBuffer b(mixer, {1, 22050}, constant(1000, 30000));
    AudioBuffer c(mixer, {1, 22050}, constant(1000, -30000));
    AudioBuffer d(mixer, {1, 22050}, constant(1000, -30000));
    a.play(false), b.play(false);
    // 200 samples are 100 interleaved stereo frames; two voices of 30000 sum to 60000, which is
    // held at 32767.
    std::vector<int16_t> out(200);
    mixer.mix(out.data(), 100);
    for (int16_t s : out) ASSERT_EQ(s, 32767);
    a.stop(), b.stop();
    c.play(false), d.play(false);
    mixer.mix(out.data(), 100);
    for (int16_t s : out) ASSERT_EQ(s, -32768);
}

TEST(Mixer, AttenuationAndPanFollowTheDecibelScale) {
    Mixer mixer(22050);
    AudioBuffer b(mixer, {1, 22050}, constant(100, 20000));
    b.setVolume(-600);  // -6 dB: about half
    b.setPan(10000);    // right only
    b.play(true);
    std::vector<int16_t> out(20);
    mixer.mix(out.data(), 10);
    EXPECT_EQ(out[0], 0);
    // -600 centibels is 10^(-6/20), about 0.501, so the right sample is near 10020, while full
    // right pan leaves the left at 0.
    EXPECT_NEAR(out[1], 20000 * 0.501, 20);
    b.setVolume(-10000);
    mixer.mix(out.data(), 10);
    EXPECT_EQ(out[1], 0);
}

TEST(Mixer, ResamplesAndStopsAtTheEndUnlessLooping) {
    Mixer mixer(48000);
    AudioBuffer once(mixer, {1, 22050}, constant(22050, 1000));  // one second
    once.play(false);
    // Two seconds plus 1000 frames of stereo output; the one-second sound resampled to 48000 Hz
    // should fill about 48000 frames, counted on the left channel.
    std::vector<int16_t> out(2 * 48000 + 2000);
    mixer.mix(out.data(), out.size() / 2);
    EXPECT_FALSE(once.playing());
    size_t sounding = 0;
    for (size_t i = 0; i < out.size(); i += 2) sounding += out[i] != 0;
    EXPECT_NEAR(double(sounding), 48000.0, 4.0);
    EXPECT_EQ(once.position(), 0u);  // played out: rewound for the next play

    // The 100-frame stereo loop wraps many times across the output, and every sample stays 500
    // with no gap at the seam.
    AudioBuffer loop(mixer, {2, 22050}, constant(100, 500, 2));
    loop.play(true);
    mixer.mix(out.data(), out.size() / 2);
    EXPECT_TRUE(loop.playing());
    for (int16_t s : out) ASSERT_EQ(s, 500);
}

TEST(Mixer, DuplicatesShareTheSamplesButNotTheCursor) {
    Mixer mixer(22050);
    auto samples = std::make_shared<std::vector<int16_t>>(std::vector<int16_t>{1, 2, 3, 4, 5, 6, 7, 8});
    AudioBuffer first(mixer, {1, 22050}, samples);
    auto second = first.duplicate();
    EXPECT_EQ(mixer.bufferCount(), 2u);
    first.play(false);
    std::vector<int16_t> out(6);
    mixer.mix(out.data(), 3);
    EXPECT_EQ(first.position(), 3u);
    EXPECT_EQ(second->position(), 0u);
    // Three mono frames fill both channels of three stereo frames.
    EXPECT_EQ(out, (std::vector<int16_t>{1, 1, 2, 2, 3, 3}));
    second.reset();
    // Destroying the duplicate removes it from the mixer's count.
    EXPECT_EQ(mixer.bufferCount(), 1u);
}

TEST(Mixer, RefusesFormatsItCannotPlay) {
    Mixer mixer(48000);
    AudioBuffer six(mixer, {6, 48000}, constant(100, 1, 6));
    AudioBuffer noRate(mixer, {1, 0}, constant(100, 1));
    AudioBuffer empty(mixer, {2, 48000}, constant(0, 0, 2));
    // Six channels, a zero rate and no samples each leave the buffer with no frames, and play then
    // does nothing.
    for (AudioBuffer* b : {&six, &noRate, &empty}) {
        EXPECT_EQ(b->frames(), 0u);
        b->play(true);
        EXPECT_FALSE(b->playing());
    }
}

}  // namespace
}  // namespace zembla
