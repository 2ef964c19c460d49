/*
 * Mixes every attached, playing AudioBuffer into 16-bit stereo. Each buffer keeps a 48.16
 * fixed-point play cursor and precomputed 16.16 left and right gains. mix() holds the mixer's
 * mutex for the whole call and works in chunks of kChunk frames through a 32-bit accumulator, then
 * saturates. The buffer setters take the same mutex, so gains, cursor and play state never change
 * in the middle of a chunk. Buffers attach themselves on construction and detach on destruction.
 */
#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zembla {

namespace {

// 1.0 in 16.16 fixed point.
constexpr int32_t kUnity = 65536;

int32_t centibelsToGain(int cb) {
    if (cb <= Mixer::kMinVolume) return 0;
    if (cb >= 0) return kUnity;
    // Amplitude is 10^(dB/20) with dB = cb/100; -600 gives 10^-0.3 ≈ 0.501, or 32846.
    return static_cast<int32_t>(std::lround(std::pow(10.0, cb / 2000.0) * kUnity));
}

int16_t saturate(int32_t v) {
    return static_cast<int16_t>(std::clamp(v, int32_t{-32768}, int32_t{32767}));
}

}  // namespace

// --- Mixer ------------------------------------------------------------------------------

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {
    buffers_.reserve(64);
}

Mixer::~Mixer() = default;

void Mixer::setMasterVolume(int percent) {
    master_.store(std::clamp(percent, 0, 100));
}

int Mixer::volumeToCentibels(int volumePercent) const {
    const double v = std::clamp(volumePercent, 0, 100);
    // With master 80 and volume 50: 0.8 * 50 * 100 = 4000, minus 10000 gives -6000.
    return static_cast<int>(master_.load() / 100.0 * v * 100.0) - 10000;
}

int Mixer::panToCentibels(int panPercent) {
    return std::clamp(panPercent, -100, 100) * 100;
}

size_t Mixer::bufferCount() {
    std::lock_guard lock(mutex_);
    return buffers_.size();
}

void Mixer::attach(AudioBuffer* b) {
    std::lock_guard lock(mutex_);
    buffers_.push_back(b);
}

void Mixer::detach(AudioBuffer* b) {
    std::lock_guard lock(mutex_);
    // Removes every entry for the buffer, not just the first.
    buffers_.erase(std::remove(buffers_.begin(), buffers_.end(), b), buffers_.end());
}

void Mixer::mix(int16_t* out, size_t frames) {
    std::lock_guard lock(mutex_);
    while (frames > 0) {
        // 1200 frames are mixed as 512, 512 and 176, so acc_ (2 * kChunk samples) never overflows.
        const size_t n = std::min(frames, kChunk);
        std::fill_n(acc_.begin(), n * 2, 0);
        for (AudioBuffer* b : buffers_) {
            if (b->playing_) b->mixInto(acc_.data(), n, outputRate_);
        }
        for (size_t i = 0; i < n * 2; ++i) out[i] = saturate(acc_[i]);
        out += n * 2;
        frames -= n;
    }
}

// --- AudioBuffer ------------------------------------------------------------------------

AudioBuffer::AudioBuffer(Mixer& mixer, PcmFormat format, Samples samples)
    : mixer_(mixer), format_(format), samples_(std::move(samples)) {
    const bool valid = samples_ && (format_.channels == 1 || format_.channels == 2) && format_.rate > 0 &&
                       format_.rate <= 384000;
    // Integer division drops a trailing odd sample of stereo data; an invalid format gives 0
    // frames.
    frames_ = valid ? samples_->size() / size_t(format_.channels) : 0;
    // The destructor detaches through mixer_, so the mixer must outlive every buffer attached to
    // it.
    mixer_.attach(this);
}

AudioBuffer::~AudioBuffer() {
    mixer_.detach(this);
}

std::unique_ptr<AudioBuffer> AudioBuffer::duplicate() const {
    // The copy of samples_ shares the same sample vector; the new buffer starts with the default
    // cursor, gains and state.
    return std::make_unique<AudioBuffer>(mixer_, format_, samples_);
}

void AudioBuffer::play(bool loop) {
    std::lock_guard lock(mixer_.lock());
    // A buffer with no frames is never started, so mix() only ever sees playable buffers.
    if (frames_ == 0) return;
    loop_ = loop;
    playing_ = true;
}

void AudioBuffer::stop() {
    std::lock_guard lock(mixer_.lock());
    playing_ = false;
}

bool AudioBuffer::playing() const {
    std::lock_guard lock(mixer_.lock());
    return playing_;
}

bool AudioBuffer::looping() const {
    std::lock_guard lock(mixer_.lock());
    return loop_;
}

size_t AudioBuffer::position() const {
    std::lock_guard lock(mixer_.lock());
    return positionLocked();
}

void AudioBuffer::setPosition(size_t frame) {
    std::lock_guard lock(mixer_.lock());
    // Stored in 48.16: frame 10 becomes 655360, and anything past the end clamps to the last
    // frame.
    pos_ = uint64_t(frames_ == 0 ? 0 : std::min(frame, frames_ - 1)) << 16;
}

void AudioBuffer::setVolume(int centibels) {
    std::lock_guard lock(mixer_.lock());
    volume_ = std::clamp(centibels, Mixer::kMinVolume, 0);
    level_ = centibelsToGain(volume_);
    updateGains();
}

void AudioBuffer::setPan(int centibels) {
    std::lock_guard lock(mixer_.lock());
    pan_ = std::clamp(centibels, -Mixer::kMaxPan, Mixer::kMaxPan);
    updateGains();
}

void AudioBuffer::setLevel(uint32_t level) {
    std::lock_guard lock(mixer_.lock());
    // 65535 maps to exactly 65536 (unity); 32768 maps to 32768.
    level_ = static_cast<int32_t>(std::min<uint32_t>(level, 65535) * uint64_t(kUnity) / 65535);
    updateGains();
}

void AudioBuffer::updateGains() {
    // The side away from the pan is attenuated by the pan's amount.
    const int32_t left = pan_ > 0 ? centibelsToGain(-pan_) : kUnity;
    const int32_t right = pan_ < 0 ? centibelsToGain(pan_) : kUnity;
    // With pan 600 and full level, left is 32846 and right 65536, so the left channel is about 6
    // dB down.
    gainL_ = static_cast<int32_t>(int64_t(level_) * left >> 16);
    gainR_ = static_cast<int32_t>(int64_t(level_) * right >> 16);
}

void AudioBuffer::write(size_t frameOffset, const int16_t* src, size_t frameCount) {
    std::lock_guard lock(mixer_.lock());
    writeLocked(frameOffset, src, frameCount);
}

void AudioBuffer::writeLocked(size_t frameOffset, const int16_t* src, size_t frameCount) {
    if (frames_ == 0) return;
    const size_t ch = size_t(format_.channels);
    // With 1000 frames, offset 2500 and count 700: start at 500, copy 500 frames, wrap to 0, then
    // copy 200.
    size_t at = frameOffset % frames_;
    while (frameCount > 0) {
        const size_t n = std::min(frameCount, frames_ - at);
        std::memcpy(samples_->data() + at * ch, src, n * ch * sizeof(int16_t));
        src += n * ch;
        frameCount -= n;
        at = 0;
    }
}

void AudioBuffer::clearLocked(size_t frameOffset, size_t frameCount) {
    if (frames_ == 0) return;
    const size_t ch = size_t(format_.channels);
    size_t at = frameOffset % frames_;
    while (frameCount > 0) {
        const size_t n = std::min(frameCount, frames_ - at);
        std::fill_n(samples_->data() + at * ch, n * ch, int16_t{0});
        frameCount -= n;
        at = 0;
    }
}

void AudioBuffer::mixInto(int32_t* acc, size_t frames, int outputRate) {
    if (frames_ == 0) {
        playing_ = false;
        return;
    }
    const int16_t* s = samples_->data();
    // Source frames per output frame in 16.16: 22050 Hz into 48000 Hz gives 30105, about 0.46
    // frames.
    const uint64_t step = (uint64_t(format_.rate) << 16) / uint64_t(outputRate);
    const uint64_t end = uint64_t(frames_) << 16;
    const bool stereo = format_.channels == 2;
    const int32_t gl = gainL_, gr = gainR_;
    for (size_t i = 0; i < frames; ++i) {
        if (pos_ >= end) {
            if (!loop_) {
                playing_ = false;
                pos_ = 0;
                return;
            }
            // The modulo keeps the fractional part, so looping does not shift the resampling
            // phase.
            pos_ %= end;
        }
        const size_t at = size_t(pos_ >> 16);
        const int32_t f = int32_t(pos_ & 0xFFFF);
        // The next frame wraps to the start in a looping buffer, so a loop's
        // seam is interpolated like any other pair of frames.
        size_t next = at + 1;
        // On the last frame of a non-looping buffer the frame is held instead of reading past the
        // end.
        if (next == frames_) next = loop_ ? 0 : at;
        int32_t l, r;
        if (stereo) {
            const int32_t l0 = s[at * 2], l1 = s[next * 2];
            const int32_t r0 = s[at * 2 + 1], r1 = s[next * 2 + 1];
            // Linear interpolation: l0 = 1000, l1 = 2000 and f = 16384 (a quarter) give 1250.
            l = l0 + int32_t(int64_t(l1 - l0) * f >> 16);
            r = r0 + int32_t(int64_t(r1 - r0) * f >> 16);
        } else {
            const int32_t m0 = s[at], m1 = s[next];
            l = r = m0 + int32_t(int64_t(m1 - m0) * f >> 16);
        }
        acc[i * 2] += int32_t(int64_t(l) * gl >> 16);
        acc[i * 2 + 1] += int32_t(int64_t(r) * gr >> 16);
        pos_ += step;
    }
}

}  // namespace zembla
