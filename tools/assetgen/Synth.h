// Synth: a small additive/FM/noise synthesiser with envelopes that the sound
// effects and the music are rendered with. Mono float buffers at one rate.
#pragma once

#include <cstdint>
#include <vector>

#include "Rng.h"

namespace zembla::assets {

enum class Wave { Sine, Square, Triangle, Saw };

struct Envelope {
    double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.1;  // seconds, level 0..1
    double at(double t, double length) const;
};

struct Voice {
    double freq = 440, freqEnd = 0;  // freqEnd > 0: exponential glide over the note
    Wave wave = Wave::Sine;
    double fmRatio = 0, fmIndex = 0;         // FM modulator (index decays with the envelope)
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    Envelope env;
    double gain = 0.5;
};

class Synth {
  public:
    Synth(int rate, double seconds, uint64_t seed)
        : rate_(rate), buffer_(size_t(seconds * rate), 0.0f), rng_(seed) {}

    void note(double start, double length, const Voice& v);
    // Band-limited noise: one-pole low-pass at `cutoff` Hz, optionally high-passed.
    void noise(double start, double length, double cutoff, const Envelope& env, double gain,
               double highPass = 0);
    // Normalises to `peak` and converts to 16-bit with 5 ms fades at both ends.
    std::vector<int16_t> finish(double peak = 0.8) const;
    std::vector<float>& samples() { return buffer_; }
    int rate() const { return rate_; }

  private:
    int rate_;
    std::vector<float> buffer_;
    Rng rng_;
};

double midiHz(int note);

}  // namespace zembla::assets
