// Every effect of the sound list is a short 16-bit PCM WAV at the common rate,
// none silent and no two alike; both music files decode whole with vorbisfile.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <map>

#include "GeneratedAssets.h"
#include "Manifest.h"
#include "WavFile.h"

namespace zembla::assets::test {
namespace {

TEST(AudioAssets, EveryEffectIsAShortDistinctPcmWave) {
    const std::vector<SoundSpec>& sounds = soundManifest();
    // 37 entries: 36 effects plus the intro.
    EXPECT_EQ(sounds.size(), 37u);  // 36 effects and the intro
    std::map<std::vector<uint8_t>, std::string> seen;
    for (const SoundSpec& s : sounds) {
        SCOPED_TRACE(s.path);
        std::string path = findPath(generatedFolder(), s.path);
        ASSERT_FALSE(path.empty());
        std::vector<uint8_t> bytes = readFile(path);
        WavInfo info;
        ASSERT_TRUE(parseWav(bytes, info));
        EXPECT_EQ(info.format.channels, 1);
        EXPECT_EQ(info.format.bitsPerSample, 16);
        EXPECT_EQ(info.format.sampleRate, uint32_t(kEffectRate));
        // Mono 16-bit means two bytes per sample, so one second takes 2 × kEffectRate data bytes.
        double seconds = info.dataBytes / 2.0 / kEffectRate;
        EXPECT_GT(seconds, 0.04);
        EXPECT_LT(seconds, 4.0);
        // The samples are taken as the last dataBytes bytes of the file.
        std::vector<uint8_t> data(bytes.end() - info.dataBytes, bytes.end());
        int loud = 0;
        // Builds each sample little-endian from two bytes and counts those whose magnitude exceeds
        // 3000; more than 50 such samples counts as not silent.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
            loud += std::abs(int16_t(data[i] | data[i + 1] << 8)) > 3000;
        EXPECT_GT(loud, 50);
        // The map is keyed by the sample bytes, so a repeat fails to insert and it->second names
        // the earlier file.
        auto [it, fresh] = seen.emplace(data, s.path);
        EXPECT_TRUE(fresh) << "same as " << it->second;
    }
}

TEST(AudioAssets, MusicDecodesWholeAndLastsThirtyToSixtySeconds) {
    for (const SoundSpec& m : musicManifest()) {
        SCOPED_TRACE(m.path);
        std::string path = findPath(generatedFolder(), m.path);
        ASSERT_FALSE(path.empty());
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
        vorbis_info* vi = ov_info(&vf, -1);
        EXPECT_EQ(vi->channels, 2);
        double seconds = ov_time_total(&vf, -1);
        EXPECT_GE(seconds, 30.0);
        EXPECT_LE(seconds, 60.0);
        char buffer[8192];
        long total = 0, n;
        int section = 0;
        while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) total += n;
        EXPECT_EQ(n, 0);  // ended cleanly, no decode error
        // Each stereo PCM frame is two channels of two bytes, so the decoded byte count must be
        // four times the frame total.
        EXPECT_EQ(total, long(ov_pcm_total(&vf, -1)) * 4);
        ov_clear(&vf);
    }
}

}  // namespace
}  // namespace zembla::assets::test
