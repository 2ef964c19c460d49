// Small sound files for the sound tests: WAV bytes of any format, written
// where a test wants them, and Ogg Vorbis from float samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MusicComposer.h"

namespace zembla::test {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF), put16(b, v >> 16);
}

// A WAV file around raw data bytes; dataSize overrides the data chunk's
// stated size (a lying header).
inline std::vector<uint8_t> wavBytes(uint16_t tag, int channels, uint32_t rate, int bits,
                                     const std::vector<uint8_t>& data, int64_t dataSize = -1) {
    std::vector<uint8_t> b;
    auto tagOf = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tagOf("RIFF");
    put32(b, uint32_t(36 + data.size()));
    tagOf("WAVE");
    tagOf("fmt ");
    put32(b, 16);
    put16(b, tag);
    put16(b, uint32_t(channels));
    put32(b, rate);
    put32(b, rate * uint32_t(channels * bits / 8));
    put16(b, uint32_t(channels * bits / 8));
    put16(b, uint32_t(bits));
    tagOf("data");
    put32(b, dataSize >= 0 ? uint32_t(dataSize) : uint32_t(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> d;
    for (int16_t s : samples) put16(d, uint16_t(s));
    return d;
}

// A mono 16-bit tone at 22050 Hz.
inline std::vector<uint8_t> toneWav(double hz, double seconds, int16_t amplitude = 20000) {
    std::vector<int16_t> s(size_t(seconds * 22050));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(amplitude * std::sin(2 * M_PI * hz * double(i) / 22050));
    return wavBytes(1, 1, 22050, 16, pcm16(s));
}

// Stereo Ogg Vorbis of a tone at 22050 Hz.
inline std::vector<uint8_t> toneOgg(double hz, double seconds, float amplitude = 0.5f) {
    std::vector<float> s(size_t(seconds * 22050) * 2);
    for (size_t i = 0; i < s.size() / 2; ++i)
        s[i * 2] = s[i * 2 + 1] = amplitude * float(std::sin(2 * M_PI * hz * double(i) / 22050));
    return assets::encodeOgg(s, 22050, 7, "test");
}

inline void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<uint8_t> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t block[65536];
    while (size_t n = std::fread(block, 1, sizeof block, f)) out.insert(out.end(), block, block + n);
    std::fclose(f);
    return out;
}

}  // namespace zembla::test
