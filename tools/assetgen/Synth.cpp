/*
 * Renders notes and filtered noise by adding them into one mono float buffer owned by Synth, then
 * scales that buffer to 16-bit samples. midiHz gives an equal-tempered pitch. Envelope::at gives a
 * gain over time, and both note and noise multiply each sample by it. shape maps a phase to one of
 * four waveforms. Calls to note and noise may overlap in time and come in any order, because each
 * one only adds; finish reads the sum, so it comes after all rendering.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace zembla::assets {

// Equal temperament around note 69 at 440 Hz: note 81 gives 880 Hz, note 57 gives 220 Hz.
double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Linear rise over attack, linear fall from 1 to sustain over decay, hold, then a linear fade over
// the last `release` seconds of `length`. With the defaults and length 0.5: t=0.045 gives
// 1-0.4*0.04/0.08 = 0.8; t=0.45 gives held 0.4, r=0.5, level 0.6*0.5 = 0.3.
double Envelope::at(double t, double length) const {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    double held = length - release;
    double level = t < attack + decay ? 1 - (1 - sustain) * (t - attack) / decay : sustain;
    if (t < held) return level;
    // The max keeps release 0 from dividing by zero; held then equals length, so the note cuts off
    // at its end.
    double r = (t - held) / std::max(release, 1e-4);
    return r >= 1 ? 0 : level * (1 - r);
}

namespace {
// The phase is wrapped into [0,1). Square and saw span ±0.6, while sine and triangle span ±1.
double shape(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle:
            // Triangle: p=0 gives 1, p=0.5 gives -1, p=1 gives 1 again.
            return 4 * std::abs(p - 0.5) - 1;
        case Wave::Saw:
            return (2 * p - 1) * 0.6;
    }
    return 0;
}
}  // namespace

// Start and length are in seconds and are truncated to sample indices. Phase is summed per sample,
// so glides and vibrato change pitch smoothly with no jumps in the wave.
void Synth::note(double start, double length, const Voice& v) {
    size_t first = size_t(std::max(0.0, start) * rate_);
    size_t count = size_t(length * rate_);
    double phase = 0, modPhase = 0;
    for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        double t = double(i) / rate_;
        double f = v.freq;
        // Exponential glide: freq 200 and freqEnd 100 give 200*0.5^0.5 ≈ 141 Hz halfway through.
        if (v.freqEnd > 0) f = v.freq * std::pow(v.freqEnd / v.freq, t / length);
        if (v.vibratoDepth > 0)
            f *= std::pow(2.0, v.vibratoDepth * std::sin(2 * M_PI * v.vibratoHz * t) / 12.0);
        double e = v.env.at(t, length);
        double mod = 0;
        if (v.fmRatio > 0) {
            modPhase += f * v.fmRatio / rate_;
            mod = v.fmIndex * e * std::sin(2 * M_PI * modPhase);
        }
        // Phase advances in cycles per sample.
        phase += f / rate_;
        // mod is in radians and is turned into cycles before it is added to the phase.
        buffer_[first + i] += float(v.gain * e * shape(v.wave, phase + mod / (2 * M_PI)));
    }
}

// White noise goes through a one-pole low-pass; the high-pass is the low-passed signal minus a
// second low-pass of it.
void Synth::noise(double start, double length, double cutoff, const Envelope& env, double gain,
                  double highPass) {
    size_t first = size_t(std::max(0.0, start) * rate_);
    size_t count = size_t(length * rate_);
    // Cutoff 1000 Hz at 22050 Hz gives a ≈ 1-exp(-0.285) ≈ 0.248.
    double a = 1 - std::exp(-2 * M_PI * cutoff / rate_);
    double h = highPass > 0 ? 1 - std::exp(-2 * M_PI * highPass / rate_) : 0;
    double low = 0, lowForHigh = 0;
    for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
        // rng_ keeps its state across calls, so the same seed and call order repeat the same
        // noise.
        double white = rng_.unit() * 2 - 1;
        low += a * (white - low);
        double out = low;
        if (h > 0) {
            lowForHigh += h * (low - lowForHigh);
            out = low - lowForHigh;
        }
        buffer_[first + i] += float(gain * env.at(double(i) / rate_, length) * out);
    }
}

std::vector<int16_t> Synth::finish(double peak) const {
    // Starting above zero keeps a silent buffer from dividing by zero; it comes out as zeros.
    float top = 1e-6f;
    for (float s : buffer_) top = std::max(top, std::abs(s));
    double scale = peak / top;
    // 5 ms is 110 samples at 22050 Hz. The first sample and the last sample both get gain 0.
    size_t fade = size_t(0.005 * rate_);
    std::vector<int16_t> out(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        double g = scale;
        if (i < fade) g *= double(i) / fade;
        if (buffer_.size() - i <= fade) g *= double(buffer_.size() - i - 1) / fade;
        out[i] = int16_t(std::lround(std::clamp(buffer_[i] * g, -1.0, 1.0) * 32767));
    }
    return out;
}

}  // namespace zembla::assets
