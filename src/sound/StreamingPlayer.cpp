/*
 * Streams Ogg music through a looping ring buffer holding up to kRingMs of sound. play primes the
 * whole ring from the decoder and starts a timer that calls refill every refillMs. refill measures
 * how far the mixer cursor has moved past writePos_ and decodes that many frames into the freed
 * space. unplayed_ counts decoded frames not yet heard, so that after the piece ends the ring
 * stops once they have all played. mutex_ guards this state, and the mixer lock is taken inside it
 * for ring writes.
 */
#include "sound/StreamingPlayer.h"

#include <algorithm>

namespace zembla {

namespace {
constexpr size_t kScratchFrames = 4096;
}

StreamingPlayer::StreamingPlayer(Mixer* mixer, uint32_t refillMs) : mixer_(mixer), refillMs_(refillMs) {}

StreamingPlayer::~StreamingPlayer() {
    close();
}

bool StreamingPlayer::open(const std::string& file) {
    close();
    if (!mixer_ || !decoder_.openFile(file)) return false;
    return createRing();
}

bool StreamingPlayer::openMemory(std::span<const uint8_t> bytes) {
    close();
    if (!mixer_ || !decoder_.openMemory(bytes)) return false;
    return createRing();
}

bool StreamingPlayer::createRing() {
    // 2000 ms of sound, but never more than the whole piece.
    size_t frames = size_t(decoder_.rate()) * kRingMs / 1000;
    // For example, 44100 Hz × 2000 ms gives 88200 frames, cut to 44100 for a one-second piece.
    if (decoder_.totalFrames() >= 0) frames = std::min<size_t>(frames, size_t(decoder_.totalFrames()));
    if (frames == 0) {
        // A ring cannot be made, so the decoder is closed as well.
        decoder_.close();
        return false;
    }
    const int channels = decoder_.channels();
    auto samples = std::make_shared<std::vector<int16_t>>(frames * size_t(channels), int16_t{0});
    std::lock_guard lock(mutex_);
    ring_ = std::make_unique<AudioBuffer>(*mixer_, PcmFormat{channels, decoder_.rate()}, samples);
    scratch_.assign(kScratchFrames * size_t(channels), 0);
    primed_ = false;
    return true;
}

void StreamingPlayer::close() {
    // Called before taking the lock, because stop takes mutex_ itself.
    stop();
    std::lock_guard lock(mutex_);
    ring_.reset();
    decoder_.close();
    primed_ = false;
}

bool StreamingPlayer::play(bool loop, int volume, int pan) {
    timer_.stop();  // outside the lock: its last refill may be waiting for it
    {
        std::lock_guard lock(mutex_);
        if (!ring_) return false;
        if (playing_) ring_->stop();
        loop_ = loop;
        volume_ = volume;
        pan_ = pan;
        // A stopped but unfinished piece resumes without refilling. A new or played-out piece is
        // rewound and the whole ring is filled.
        if (!primed_) {
            decoder_.rewind();  // a stream that cannot seek plays on from where it is
            ring_->setPosition(0);
            writePos_ = 0;
            ended_ = false;
            unplayed_ = 0;
            std::lock_guard mix(mixer_->lock());
            fill(ring_->frames());
            primed_ = true;
        }
        ring_->setVolume(mixer_->volumeToCentibels(volume));
        ring_->setPan(Mixer::panToCentibels(pan));
        // The ring always loops. loop_ only decides whether the decoder rewinds at the end of the
        // piece.
        ring_->play(true);
        playing_ = true;
    }
    if (refillMs_ > 0) timer_.start(refillMs_, [this] { refill(); });
    return true;
}

void StreamingPlayer::stop() {
    timer_.stop();
    std::lock_guard lock(mutex_);
    if (ring_) ring_->stop();
    // primed_ stays set, so the next play continues where this one stopped.
    playing_ = false;
}

bool StreamingPlayer::isPlaying() const {
    std::lock_guard lock(mutex_);
    return playing_;
}

void StreamingPlayer::setVolume(int volume) {
    std::lock_guard lock(mutex_);
    volume_ = volume;
    if (ring_) ring_->setVolume(mixer_->volumeToCentibels(volume));
}

void StreamingPlayer::setPan(int pan) {
    std::lock_guard lock(mutex_);
    pan_ = pan;
    if (ring_) ring_->setPan(Mixer::panToCentibels(pan));
}

void StreamingPlayer::refill() {
    std::lock_guard lock(mutex_);
    if (!ring_ || !playing_) return;
    std::lock_guard mix(mixer_->lock());
    const size_t n = ring_->frames();
    const size_t cursor = ring_->positionLocked();
    // The frames the cursor has moved past since the last write. For example, n = 88200, writePos_
    // = 1000 and cursor 23050 give 22050 frames to refill.
    const size_t played = (cursor + n - writePos_) % n;
    // Silence written after the end is never in unplayed_, so heard stops at the decoded frames.
    const uint64_t heard = std::min<uint64_t>(played, unplayed_);
    unplayed_ -= heard;
    if (ended_ && unplayed_ == 0) {
        // Played out: the ring is stopped and the piece must be primed again.
        ring_->stopLocked();
        playing_ = false;
        primed_ = false;
        return;
    }
    fill(played);
}

void StreamingPlayer::fill(size_t frames) {
    const size_t n = ring_->frames();
    while (frames > 0) {
        size_t got = 0;
        if (!ended_) {
            got = decoder_.read(scratch_.data(), std::min(frames, kScratchFrames));
            // The end of the piece: round again at once, or silence after it.
            if (got == 0 && loop_ && decoder_.rewind())
                got = decoder_.read(scratch_.data(), std::min(frames, kScratchFrames));
            if (got == 0) ended_ = true;
        }
        if (got == 0) {
            // After the end, the remaining space is filled with silence and the write position
            // still advances, so the next refill measures from the right place.
            ring_->clearLocked(writePos_, frames);
            writePos_ = (writePos_ + frames) % n;
            return;
        }
        ring_->writeLocked(writePos_, scratch_.data(), got);
        writePos_ = (writePos_ + got) % n;
        // Only decoded frames count toward unplayed_; silence does not.
        unplayed_ += got;
        frames -= got;
    }
}

}  // namespace zembla
