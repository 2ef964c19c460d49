// CMciMedia: a media player for any file our decoders open (WAV or Ogg
// Vorbis), decoded whole into one buffer; played from a position in
// milliseconds, and, when looping, played again from the start each time
// it completes. Its volume is the wave output's linear scale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Mixer.h"

namespace zembla {

class CMciMedia {
  public:
    // A longer piece is refused rather than held in memory.
    static constexpr uint32_t kMaxSeconds = 15 * 60;

    explicit CMciMedia(Mixer* mixer) : mixer_(mixer) {}

    bool open(const std::string& file);
    bool play(uint32_t fromMs, bool loop);
    void stop();
    void pause();
    void resume();
    void close();
    bool isPlaying() const { return buffer_ && buffer_->playing(); }
    // 0..100, scaled by the master volume.
    void setVolume(int volume);
    bool isOpen() const { return buffer_ != nullptr; }
    uint32_t lengthMs() const;

  private:
    Mixer* mixer_;
    std::unique_ptr<AudioBuffer> buffer_;
    bool loop_ = false;
};

}  // namespace zembla
