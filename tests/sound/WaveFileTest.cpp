// The WAV reader: the formats it turns into 16-bit samples, and files whose
// headers lie or hold nothing, which get a clear refusal.
#include <gtest/gtest.h>

#include "SoundFiles.h"
#include "sound/WaveFile.h"

namespace zembla {
namespace {

using test::pcm16;
using test::wavBytes;

TEST(WaveFile, DecodesEveryFormatWePlayToSixteenBits) {
    struct Case {
        const char* what;
        uint16_t tag;
        int channels;
        uint32_t rate;
        int bits;
        std::vector<uint8_t> data;
        std::vector<int16_t> expect;
    } cases[] = {
        {"16-bit mono", 1, 1, 22050, 16, pcm16({0, 1000, -1000}), {0, 1000, -1000}},
        {"16-bit stereo 48 kHz", 1, 2, 48000, 16, pcm16({1, 2, 3, 4}), {1, 2, 3, 4}},
        {"8-bit unsigned", 1, 1, 11025, 8, {128, 255, 0}, {0, 127 << 8, -32768}},
        {"24-bit", 1, 1, 44100, 24, {0x00, 0x34, 0x12, 0x00, 0x00, 0x80}, {0x1234, -32768}},
        {"mu-law", 7, 1, 8000, 8, {0xFF, 0x7F, 0x80, 0x00}, {0, 0, 32124, -32124}},
        {"A-law", 6, 1, 8000, 8, {0xD5, 0x55, 0xAA, 0x2A}, {8, -8, 32256, -32256}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveData w;
        ASSERT_EQ(parseWave(wavBytes(c.tag, c.channels, c.rate, c.bits, c.data), w), WaveError::None);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, int(c.rate));
        EXPECT_EQ(w.samples, c.expect);
    }
}

TEST(WaveFile, LyingOrEmptyFilesGetAClearResult) {
    const std::vector<uint8_t> four = pcm16({10, 20, 30, 40});
    WaveData w;
    // A data chunk that claims more than the file holds keeps the frames present.
    EXPECT_EQ(parseWave(wavBytes(1, 1, 22050, 16, four, 0x7FFFFFF0), w), WaveError::None);
    EXPECT_EQ(w.samples, (std::vector<int16_t>{10, 20, 30, 40}));
    // Half a frame is no frame.
    EXPECT_EQ(parseWave(wavBytes(1, 2, 22050, 16, {1, 2, 3}), w), WaveError::NoData);
    EXPECT_EQ(parseWave(wavBytes(1, 1, 22050, 16, {}), w), WaveError::NoData);
    EXPECT_TRUE(w.samples.empty());

    std::vector<uint8_t> bytes = wavBytes(1, 1, 22050, 16, four);
    bytes[16] = 0xF0, bytes[17] = 0xFF;  // the format chunk runs past the end
    EXPECT_EQ(parseWave(bytes, w), WaveError::BadChunk);
    EXPECT_EQ(parseWave(wavBytes(1, 3, 22050, 16, four), w), WaveError::Unsupported);
    EXPECT_EQ(parseWave(wavBytes(2, 1, 22050, 4, four), w), WaveError::Unsupported);  // ADPCM
    EXPECT_EQ(parseWave(wavBytes(1, 1, 0, 16, four), w), WaveError::Unsupported);
    const std::vector<uint8_t> garbage = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'A', 'V', 'I', ' '};
    EXPECT_EQ(parseWave(garbage, w), WaveError::NotWave);
    EXPECT_EQ(parseWave(std::span(bytes.data(), 30), w), WaveError::BadChunk);
    // A RIFF size below 4 ends the file before its own "WAVE" mark: no chunk, however many bytes follow.
    for (uint8_t riffSize : {0, 1, 3}) {
        std::vector<uint8_t> tiny = {'R', 'I', 'F', 'F', riffSize, 0, 0, 0, 'W', 'A', 'V', 'E'};
        EXPECT_EQ(parseWave(tiny, w), WaveError::NoFormat) << int(riffSize);
        bytes[4] = riffSize, bytes[5] = bytes[6] = bytes[7] = 0;
        EXPECT_EQ(parseWave(bytes, w), WaveError::NoFormat) << int(riffSize);
    }
    EXPECT_EQ(readWaveFile("/nonexistent/click.wav", w), WaveError::Unreadable);
}

}  // namespace
}  // namespace zembla
