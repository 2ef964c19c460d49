// WavFile: 16-bit PCM RIFF "WAVE" files — the 44-byte canonical header
// written once here, and a reader that walks the chunks the way the sound
// buffers do.
#pragma once

#include <cstdint>
#include <vector>

namespace zembla::assets {

#pragma pack(push, 1)
struct RiffHeader {
    char riff[4];   // "RIFF"
    uint32_t size;  // file size - 8
    char wave[4];   // "WAVE"
};
static_assert(sizeof(RiffHeader) == 12);

struct ChunkHeader {
    char id[4];
    uint32_t size;
};
static_assert(sizeof(ChunkHeader) == 8);

struct WaveFormat {      // the "fmt " chunk body for PCM
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t sampleRate;
    uint32_t byteRate;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};
static_assert(sizeof(WaveFormat) == 16);
#pragma pack(pop)

inline constexpr int kEffectRate = 22050;

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int rate);

struct WavInfo {
    WaveFormat format{};
    uint32_t dataBytes = 0;
};
// False unless the bytes hold RIFF/WAVE with a PCM format chunk and a data
// chunk that fits inside the file.
bool parseWav(const std::vector<uint8_t>& bytes, WavInfo& info);

}  // namespace zembla::assets
