/*
 * Loads a WAV file through readWaveFile into one mixer buffer plus duplicates of it that share the
 * same sample vector. Those voices are then picked, stopped and adjusted by index. A negative
 * voice index addresses every voice in isPlaying, stop and setVolume.
 */
#include "sound/xSoundBuffer.h"

#include <algorithm>

namespace zembla {

// Releases first, so a failed load leaves no voices. A voices count below 1 still makes one.
bool xSoundBuffer::load(const std::string& file, int voices) {
    release();
    if (!mixer_) return false;
    WaveData wave;
    error_ = readWaveFile(file, wave);
    if (error_ != WaveError::None) return false;
    auto samples = std::make_shared<std::vector<int16_t>>(std::move(wave.samples));
    voices_.push_back(std::make_unique<AudioBuffer>(*mixer_, PcmFormat{wave.channels, wave.rate}, samples));
    for (int i = 1; i < std::max(voices, 1); ++i) voices_.push_back(voices_[0]->duplicate());
    return true;
}

void xSoundBuffer::release() {
    voices_.clear();
}

int xSoundBuffer::play(bool loop, int volume, int pan, bool force) {
    if (voices_.empty()) return -1;
    int chosen = -1;
    for (size_t i = 0; i < voices_.size() && chosen < 0; ++i) {
        if (!voices_[i]->playing()) chosen = int(i);
    }
    if (chosen < 0) {
        if (!force) return -1;
        voices_[0]->stop();
        chosen = 0;
    }
    AudioBuffer& v = *voices_[size_t(chosen)];
    // Rewinds every voice it takes, so a reused voice starts from its first sample. Volume is
    // converted by the mixer instance, while pan uses the static conversion.
    v.setPosition(0);
    v.setVolume(mixer_->volumeToCentibels(volume));
    v.setPan(Mixer::panToCentibels(pan));
    v.play(loop);
    return chosen;
}

bool xSoundBuffer::isPlaying(int voice) const {
    if (voice >= 0) return size_t(voice) < voices_.size() && voices_[size_t(voice)]->playing();
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->playing(); });
}

void xSoundBuffer::stop(int voice) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voice >= 0 && size_t(voice) != i) continue;
        voices_[i]->stop();
        voices_[i]->setPosition(0);
    }
}

void xSoundBuffer::setVolume(int voice, int volume) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voice < 0 || size_t(voice) == i) voices_[i]->setVolume(mixer_->volumeToCentibels(volume));
    }
}

}  // namespace zembla
