// WaveFile: reads a RIFF "WAVE" file into 16-bit samples for the mixer.
//
// Accepted: PCM of 8 (unsigned), 16, 24 and 32 bits, 32-bit float, A-law and
// mu-law, also inside the extensible format; one or two channels; any rate
// from 1 to 384000 Hz. Chunks are walked by their sizes, each checked
// against the bytes that remain: a format chunk that runs past the end is
// refused, a data chunk that claims more than the file holds is cut to the
// whole frames present (files written by streaming recorders do this). A
// file without data frames is refused: there is nothing to play.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zembla {

struct WaveData {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

enum class WaveError {
    None,
    Unreadable,   // the file could not be opened or read
    NotWave,      // no RIFF "WAVE" header
    BadChunk,     // a format chunk too short or past the end
    NoFormat,     // no format chunk before the data
    Unsupported,  // an encoding, channel count, width or rate we do not play
    NoData,       // no data chunk, or one without a whole frame
};

const char* describe(WaveError e);

WaveError parseWave(std::span<const uint8_t> bytes, WaveData& out);
WaveError readWaveFile(const std::string& path, WaveData& out);

// The whole file, or false when it cannot be read or exceeds maxBytes.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes = size_t(256) << 20);

}  // namespace zembla
