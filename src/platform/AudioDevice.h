// AudioDevice: the one SDL audio device of the program, stereo signed
// 16-bit at whatever rate SDL opens (48 kHz asked), fed by a Mixer from
// SDL's audio thread. When no device opens there is no mixer, and the
// players that need one report failure: the program runs as it does without
// a sound card.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Mixer.h"

namespace zembla {

class AudioDevice {
  public:
    static constexpr int kWantedRate = 48000;
    static constexpr int kWantedFrames = 1024;

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the default device and starts it; false (and lastError) when
    // there is none. Opening again first closes.
    bool open();
    // Stops the callback, then drops the mixer. Every buffer must be gone.
    void close();
    bool isOpen() const { return device_ != 0; }

    // The mixer while the device is open, else null.
    Mixer* mixer() { return mixer_.get(); }
    int rate() const { return mixer_ ? mixer_->outputRate() : 0; }
    const std::string& driver() const { return driver_; }
    const std::string& lastError() const { return error_; }

  private:
    static void callback(void* self, uint8_t* stream, int len);

    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::string driver_;
    std::string error_;
};

}  // namespace zembla
