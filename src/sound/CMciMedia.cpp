/*
 * Decodes a WAV or Ogg Vorbis file whole into one shared sample buffer and plays it through the
 * mixer. open reads the file as WAV first and tries Ogg only when the reader says it is not a WAV
 * at all. play, stop, pause and resume drive that buffer, and setVolume sets its linear level.
 * Pieces longer than kMaxSeconds are refused rather than held in memory.
 */
#include "sound/CMciMedia.h"

#include <algorithm>
#include <vector>

#include "sound/OggDecoder.h"
#include "sound/WaveFile.h"

namespace zembla {

namespace {

bool decodeOgg(const std::string& file, PcmFormat& format, std::vector<int16_t>& out) {
    OggDecoder decoder;
    if (!decoder.openFile(file)) return false;
    format = {decoder.channels(), decoder.rate()};
    // The length cap in frames: at 44100 Hz it is 44100 × 900 = 39,690,000 frames.
    const size_t limit = size_t(decoder.rate()) * CMciMedia::kMaxSeconds;
    std::vector<int16_t> block(4096 * size_t(format.channels));
    size_t frames = 0;
    while (size_t got = decoder.read(block.data(), 4096)) {
        frames += got;
        // Gives up part-way, so a piece that is too long costs at most one block beyond the cap.
        if (frames > limit) return false;
        out.insert(out.end(), block.begin(), block.begin() + std::ptrdiff_t(got * size_t(format.channels)));
    }
    // An empty stream counts as a failure.
    return frames > 0;
}

}  // namespace

bool CMciMedia::open(const std::string& file) {
    close();
    if (!mixer_) return false;
    PcmFormat format;
    auto samples = std::make_shared<std::vector<int16_t>>();
    WaveData wave;
    const WaveError e = readWaveFile(file, wave);
    // A WAV that reads but is too long takes the else branch with e == None, so it is refused and
    // never tried as Ogg.
    if (e == WaveError::None && wave.frames() <= size_t(wave.rate) * kMaxSeconds) {
        format = {wave.channels, wave.rate};
        *samples = std::move(wave.samples);
    } else if (e != WaveError::NotWave || !decodeOgg(file, format, *samples)) {
        return false;
    }
    buffer_ = std::make_unique<AudioBuffer>(*mixer_, format, samples);
    // A buffer without frames is dropped so that isOpen stays false.
    if (buffer_->frames() == 0) {
        buffer_.reset();
        return false;
    }
    return true;
}

bool CMciMedia::play(uint32_t fromMs, bool loop) {
    if (!buffer_) return false;
    loop_ = loop;
    buffer_->stop();
    // The product is taken in 64 bits so a large fromMs cannot overflow. For example, 1500 ms at
    // 44100 Hz starts at frame 66150.
    buffer_->setPosition(size_t(uint64_t(fromMs) * uint64_t(buffer_->format().rate) / 1000));
    // A looping buffer starts again from 0 each time it completes.
    buffer_->play(loop);
    return true;
}

void CMciMedia::stop() {
    if (!buffer_) return;
    buffer_->stop();
    // Unlike pause, stop rewinds, so the next resume starts from the beginning.
    buffer_->setPosition(0);
}

void CMciMedia::pause() {
    if (buffer_) buffer_->stop();
}

void CMciMedia::resume() {
    if (buffer_) buffer_->play(loop_);
}

void CMciMedia::close() {
    buffer_.reset();
}

void CMciMedia::setVolume(int volume) {
    if (!buffer_) return;
    const int v = std::clamp(volume, 0, 100);
    // The 0..100 volume, scaled by the master volume over 100, is spread over 0..65535: 655.35 ×
    // 100 = 65535.
    buffer_->setLevel(uint32_t(mixer_->masterVolume() / 100.0 * v * 655.35));
}

uint32_t CMciMedia::lengthMs() const {
    // For example, 88200 frames at 44100 Hz give 2000 ms.
    return buffer_ ? uint32_t(uint64_t(buffer_->frames()) * 1000 / uint64_t(buffer_->format().rate)) : 0;
}

}  // namespace zembla
