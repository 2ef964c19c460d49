// StreamingPlayer: Ogg Vorbis music decoded into a looping ring buffer of
// 2000 ms (or the whole piece when it is shorter), refilled every 250 ms.
//
// Each refill decodes into the part of the ring the play cursor has passed
// since the last one. A looping piece is decoded round again from its
// first sample as soon as its last one is written, so the seam sounds like
// any other pair of samples; a piece that does not loop is followed by
// silence and the player stops once the cursor has passed its end.
//
// Threads: the refill runs on the timer's thread. play, stop and the refill
// take the player's lock, so the ring is never filled while it restarts;
// writes into the ring also take the mixer's lock (always in that order).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "platform/MultimediaTimer.h"
#include "sound/OggDecoder.h"

namespace zembla {

class StreamingPlayer {
  public:
    static constexpr uint32_t kRingMs = 2000;
    static constexpr uint32_t kRefillMs = 250;

    // mixer: the device's; null means no device and open fails. refillMs 0
    // runs no timer: the owner calls refill() itself (tests).
    explicit StreamingPlayer(Mixer* mixer, uint32_t refillMs = kRefillMs);
    ~StreamingPlayer();
    StreamingPlayer(const StreamingPlayer&) = delete;
    StreamingPlayer& operator=(const StreamingPlayer&) = delete;

    bool open(const std::string& file);
    // The same from bytes that outlive the player.
    bool openMemory(std::span<const uint8_t> bytes);
    void close();

    // Percentages: volume 0..100, pan -100..100.
    bool play(bool loop, int volume, int pan);
    void stop();
    bool isPlaying() const;
    void setVolume(int volume);
    void setPan(int pan);

    // One refill pass (the timer's work).
    void refill();

    size_t ringFrames() const { return ring_ ? ring_->frames() : 0; }
    const OggDecoder& decoder() const { return decoder_; }

  private:
    bool createRing();
    // Decodes `frames` frames into the ring at writePos_; under both locks.
    void fill(size_t frames);

    Mixer* mixer_;
    const uint32_t refillMs_;
    mutable std::mutex mutex_;
    OggDecoder decoder_;
    std::unique_ptr<AudioBuffer> ring_;
    std::vector<int16_t> scratch_;
    size_t writePos_ = 0;
    bool loop_ = false;
    int volume_ = 100, pan_ = 0;
    bool playing_ = false;
    bool primed_ = false;
    bool ended_ = false;     // the decoder has given its last sample (no loop)
    uint64_t unplayed_ = 0;  // frames of music written but not yet played
    MultimediaTimer timer_;
};

}  // namespace zembla
