/*
 * Opens SDL's default audio device with a callback that pulls samples from a Mixer built at the
 * rate the device granted. close undoes open in reverse order (device, then mixer, then
 * subsystem), so the callback never sees a mixer that is being destroyed.
 */
#include "platform/AudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace zembla {

AudioDevice::~AudioDevice() {
    close();
}

bool AudioDevice::open() {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Recorded so that close quits only a subsystem this object started.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kWantedFrames;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ: the mixer writes stereo 16-bit.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        error_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    // The mixer takes the granted rate, so a device granting 44100 gets a mixer at 44100.
    mixer_ = std::make_unique<Mixer>(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    device_ = id;
    // Unpausing starts the callback, so the mixer must exist before this call.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // returns once the callback has finished
        device_ = 0;
    }
    mixer_.reset();
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

void AudioDevice::callback(void* self, uint8_t* stream, int len) {
    auto* device = static_cast<AudioDevice*>(self);
    // len is in bytes, and a stereo 16-bit frame is 4 bytes, so 4096 bytes are 1024 frames.
    const size_t frames = size_t(len) / (2 * sizeof(int16_t));
    if (device->mixer_) {
        device->mixer_->mix(reinterpret_cast<int16_t*>(stream), frames);
    } else {
        // With no mixer, the buffer is filled with silence.
        std::memset(stream, 0, size_t(len));
    }
}

}  // namespace zembla
