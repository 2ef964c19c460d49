// MusicComposer: the two looping tunes — a small four-voice sequencer (bass,
// chords, melody, drums) over a chord progression — and their encoding as
// Ogg Vorbis with a fixed stream serial number, so the files are the same on
// every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets {

struct Tune {
    int bpm;
    int bars;
    int key;        // MIDI note of the tonic
    bool minorish;  // vi-IV-I-V instead of I-vi-IV-V
    double swing;   // 0 straight
};

inline constexpr int kMusicRate = 22050;

// Interleaved stereo float samples, exactly `bars` bars long; the tails wrap
// to the start so the loop point is seamless.
std::vector<float> renderTune(const Tune& tune, uint64_t seed);
std::vector<uint8_t> encodeOgg(const std::vector<float>& stereo, int rate, int serial,
                               const std::string& title);

// "music01" or "LobbyMusic01".
std::vector<uint8_t> composeMusic(const std::string& name, uint64_t seed);

}  // namespace zembla::assets
