// ClientSound: the client's sound service. Starting it opens the audio
// device, registers every effect and both pieces of music with the sound
// manager (loaded on first use), makes the skinned buttons click through it
// and ticks the manager every 10 ms on the UI thread. Stopping it releases
// everything and closes the device.
//
// Without a device the lobby is told (deviceFailed), effects go to the
// manager's fallback and music stays silent. The "SOUNDLOG> " lines go to
// standard error when ZEMBLA_SOUND_LOG=1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/CIntroWnd.h"
#include "app/ShellServices.h"
#include "app/SteadyTickClock.h"
#include "platform/AudioDevice.h"
#include "platform/Window.h"
#include "sound/CAdSound.h"

namespace zembla {

class WindowManager;

class ClientSound final : public SoundService {
  public:
    static constexpr uint32_t kTickTimer = 1;
    static constexpr uint32_t kTickMs = 10;
    static constexpr int kPolicy = 3;

    // clock: the manager's; a steady clock when null.
    explicit ClientSound(WindowManager& windows, const TickClock* clock = nullptr);
    ~ClientSound() override;

    // SoundService
    void start() override;
    void stop() override;
    bool deviceFailed() const override { return started_ && !device_.isOpen(); }
    bool effectsOn() const override { return !manager_.effectsOff(); }
    void setEffectsOn(bool on) override;
    bool musicOn() const override { return !manager_.musicOff(); }
    void setMusicOn(bool on) override;
    void playEffect(std::string_view file) override;
    void playMusic(Music m) override;
    void stopMusic() override;

    // Where the intro plays its jingle (registered on first use).
    IntroSound& intro() { return jingle_; }
    CAdSound& manager() { return manager_; }
    AudioDevice& device() { return device_; }

  private:
    class Ticker final : public Window {
      public:
        explicit Ticker(CAdSound& manager) : manager_(manager) {}
        void onTimer(uint32_t id) override;

      private:
        CAdSound& manager_;
    };
    class Jingle final : public IntroSound {
      public:
        explicit Jingle(CAdSound& manager) : manager_(manager) {}
        void play(std::string_view path) override;
        void stop() override;

      private:
        CAdSound& manager_;
        std::string name_;
    };
    void registerAll();

    WindowManager& windows_;
    SteadyTickClock steady_;
    AudioDevice device_;
    CAdSound manager_;
    Ticker ticker_{manager_};
    Jingle jingle_{manager_};
    std::optional<Music> music_;
    bool started_ = false;
};

}  // namespace zembla
