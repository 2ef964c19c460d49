/*
 * Writes and reads canonical 16-bit PCM WAV bytes by copying the packed header structs in and out.
 * encodeWav lays out the fixed 44-byte header and then the samples. parseWav walks the RIFF chunks
 * up to the data chunk, and accepts the file only if a PCM fmt chunk came before it.
 */
#include "WavFile.h"

#include <cstring>

namespace zembla::assets {

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& samples, int channels, int rate) {
    // Two bytes per int16 sample. The RIFF size 36+data counts everything after the first 8 bytes.
    const uint32_t data = uint32_t(samples.size() * 2);
    RiffHeader riff{{'R', 'I', 'F', 'F'}, 36 + data, {'W', 'A', 'V', 'E'}};
    ChunkHeader fmt{{'f', 'm', 't', ' '}, sizeof(WaveFormat)};
    WaveFormat wf{
        1, uint16_t(channels), uint32_t(rate), uint32_t(rate * channels * 2), uint16_t(channels * 2), 16};
    ChunkHeader dat{{'d', 'a', 't', 'a'}, data};
    std::vector<uint8_t> out(44 + data);
    uint8_t* p = out.data();
    std::memcpy(p, &riff, 12);
    std::memcpy(p + 12, &fmt, 8);
    std::memcpy(p + 20, &wf, 16);
    std::memcpy(p + 36, &dat, 8);
    std::memcpy(p + 44, samples.data(), data);
    return out;
}

bool parseWav(const std::vector<uint8_t>& bytes, WavInfo& info) {
    if (bytes.size() < sizeof(RiffHeader)) return false;
    RiffHeader riff;
    std::memcpy(&riff, bytes.data(), sizeof riff);
    if (std::memcmp(riff.riff, "RIFF", 4) != 0 || std::memcmp(riff.wave, "WAVE", 4) != 0) return false;
    size_t at = sizeof riff;
    bool haveFormat = false;
    // Stops once no full chunk header is left. A data chunk met before any fmt chunk returns
    // false.
    while (bytes.size() - at >= sizeof(ChunkHeader)) {
        ChunkHeader ch;
        std::memcpy(&ch, bytes.data() + at, sizeof ch);
        at += sizeof ch;
        // Each chunk's size is checked against the bytes left before its body is read.
        if (ch.size > bytes.size() - at) return false;
        if (std::memcmp(ch.id, "fmt ", 4) == 0) {
            if (ch.size < sizeof(WaveFormat)) return false;
            std::memcpy(&info.format, bytes.data() + at, sizeof(WaveFormat));
            // A later non-PCM fmt chunk clears an earlier acceptance.
            haveFormat = info.format.formatTag == 1;
        } else if (std::memcmp(ch.id, "data", 4) == 0) {
            info.dataBytes = ch.size;
            return haveFormat;
        }
        // RIFF pads odd-sized chunks to an even length, so the pad byte is skipped.
        at += ch.size + (ch.size & 1);
        if (at > bytes.size()) return false;
    }
    return false;
}

}  // namespace zembla::assets
