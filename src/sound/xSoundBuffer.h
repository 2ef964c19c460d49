// xSoundBuffer: one sound effect loaded whole from a WAV file, with n voices
// that can sound at once — the first buffer holds the samples, the others
// are duplicates sharing them.
//
// Playing takes the first voice that is silent. When every voice is busy
// nothing happens unless the play is forced; then voice 0 is stopped,
// rewound and used, so a one-voice click restarts from its beginning.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "sound/WaveFile.h"

namespace zembla {

class xSoundBuffer {
  public:
    // mixer: the device's; null means no device and every load fails.
    explicit xSoundBuffer(Mixer* mixer) : mixer_(mixer) {}

    // False when there is no device or the file cannot be read (why: error()).
    bool load(const std::string& file, int voices);
    void release();

    // Percentages: volume 0..100, pan -100..100. Returns the voice used, or
    // -1 when none was free and the play was not forced.
    int play(bool loop, int volume, int pan, bool force);
    // voice -1: any voice / all voices.
    bool isPlaying(int voice = -1) const;
    void stop(int voice = -1);
    void setVolume(int voice, int volume);

    int voices() const { return int(voices_.size()); }
    WaveError error() const { return error_; }
    const AudioBuffer* voice(int i) const { return voices_.at(size_t(i)).get(); }

  private:
    Mixer* mixer_;
    std::vector<std::unique_ptr<AudioBuffer>> voices_;
    WaveError error_ = WaveError::None;
};

}  // namespace zembla
