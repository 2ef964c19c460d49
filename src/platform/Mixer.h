// Mixer: our stand-in for the sound card's buffers. It holds the PCM buffers
// the players create (static effects, duplicated voices, the music's looping
// ring), and mixes every playing one into signed 16-bit stereo at the output
// rate, resampling each by linear interpolation.
//
// Volumes are attenuations in hundredths of a decibel (0 full, -10000
// silent) and pan the same scale from -10000 (left only) to 10000 (right
// only): the side away from the pan is attenuated by its amount. The master
// volume (0..100 %) scales the percentages the players convert, so a
// player's volume 50 with master 100 is -5000.
//
// Threads: the audio callback calls mix(); everything else runs on the UI
// thread or the music's refill thread. All buffer state is guarded by the
// mixer's one lock; mix() takes it once per call and allocates nothing. The
// sum of the voices is saturated to 16 bits, never wrapped.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zembla {

class AudioBuffer;

class Mixer {
  public:
    static constexpr int kMinVolume = -10000;  // silent
    static constexpr int kMaxPan = 10000;

    explicit Mixer(int outputRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int outputRate() const { return outputRate_; }

    // 0..100 %, clamped.
    void setMasterVolume(int percent);
    int masterVolume() const { return master_.load(); }
    // A player's volume percentage (0..100) in hundredths of a decibel:
    // int(master / 100 * volume * 100) - 10000.
    int volumeToCentibels(int volumePercent) const;
    // A pan percentage (-100..100) in hundredths of a decibel.
    static int panToCentibels(int panPercent);

    // Mixes `frames` stereo frames into out (2 * frames samples).
    void mix(int16_t* out, size_t frames);

    // The lock that guards every buffer; the players take it for writes
    // that span several calls.
    std::mutex& lock() { return mutex_; }
    size_t bufferCount();

  private:
    friend class AudioBuffer;
    static constexpr size_t kChunk = 512;

    void attach(AudioBuffer* b);
    void detach(AudioBuffer* b);

    const int outputRate_;
    std::atomic<int> master_{100};
    std::mutex mutex_;
    std::vector<AudioBuffer*> buffers_;
    std::array<int32_t, kChunk * 2> acc_{};
};

// Samples of one buffer: interleaved signed 16-bit, 1 or 2 channels.
struct PcmFormat {
    int channels = 1;
    int rate = 22050;
};

// One buffer in the mixer: its samples (shared with its duplicates), its
// play cursor, looping, volume and pan.
class AudioBuffer {
  public:
    using Samples = std::shared_ptr<std::vector<int16_t>>;

    // False-y (frames() == 0) when the format is not 1..2 channels at
    // 1..384000 Hz or there is no whole frame; such a buffer never plays.
    AudioBuffer(Mixer& mixer, PcmFormat format, Samples samples);
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // Another buffer on the same samples, stopped at the start, at full
    // volume and centred.
    std::unique_ptr<AudioBuffer> duplicate() const;

    const PcmFormat& format() const { return format_; }
    size_t frames() const { return frames_; }
    Mixer& mixer() const { return mixer_; }

    void play(bool loop);
    void stop();
    bool playing() const;
    bool looping() const;
    // The play cursor in frames (0..frames - 1).
    size_t position() const;
    void setPosition(size_t frame);
    // Hundredths of a decibel, clamped to -10000..0 and -10000..10000.
    void setVolume(int centibels);
    void setPan(int centibels);
    // A linear level, 0..65535 (the wave output's scale).
    void setLevel(uint32_t level);

    // Copies frames into the samples at a frame offset, wrapping at the end
    // (the music ring). Takes the mixer's lock unless the caller holds it.
    void write(size_t frameOffset, const int16_t* src, size_t frameCount);
    void writeLocked(size_t frameOffset, const int16_t* src, size_t frameCount);
    // Sets frames to silence the same way.
    void clearLocked(size_t frameOffset, size_t frameCount);
    size_t positionLocked() const { return static_cast<size_t>(pos_ >> 16); }
    void stopLocked() { playing_ = false; }

  private:
    friend class Mixer;
    void mixInto(int32_t* acc, size_t frames, int outputRate);
    void updateGains();

    Mixer& mixer_;
    PcmFormat format_;
    Samples samples_;
    size_t frames_ = 0;
    // Guarded by the mixer's lock.
    uint64_t pos_ = 0;  // frames in 48.16 fixed point
    bool playing_ = false;
    bool loop_ = false;
    int volume_ = 0, pan_ = 0;
    int32_t level_ = 65536;  // 16.16, from the volume or the linear level
    int32_t gainL_ = 65536, gainR_ = 65536;
};

}  // namespace zembla
