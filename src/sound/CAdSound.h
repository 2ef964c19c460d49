// CAdSound: the process-wide sound manager. Every sound is registered once
// under its file name ("Sound\click.wav") with an unload policy, loaded on
// first use, played on request and unloaded again when it has been idle for
// its policy's time. It honours the effects-off and music-off switches,
// fades volumes, plays delayed effects and writes "SOUNDLOG> " lines to
// standard error while its log switch is on.
//
// Kinds: a WAV effect (xSoundBuffer), media (CMciMedia) and OGG music
// (StreamingPlayer). Without a device (no mixer) effects go to the simple
// wave player given by the owner and OGG music does not play.
//
// Time comes from the injected clock: housekeeping runs at most every
// 10 ms, at the start of every register and play call and on tick().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/core/TickClock.h"
#include "platform/Mixer.h"

namespace zembla {

class xSoundBuffer;
class CMciMedia;
class StreamingPlayer;

class CAdSound {
  public:
    enum class Kind { Wav = 1, Mci = 2, Ogg = 3 };
    static constexpr uint32_t kHousekeepingMs = 10;
    static constexpr uint32_t kQueueLateMs = 500;

    struct Host {
        const TickClock* clock = nullptr;
        // Turns a program path into a file path (backslashes, case); the
        // program folder's translator when empty.
        std::function<std::string(std::string_view)> translate;
        // The simple wave player used without a device; nothing when empty.
        std::function<bool(const std::string& file)> simpleWavePlayer;
        // Where log lines go while the switch is on; standard error when empty.
        std::function<void(std::string_view line)> log;
        // The music ring's refill period (0: the owner refills, tests).
        uint32_t refillMs = 250;
    };

    explicit CAdSound(Host host);
    ~CAdSound();
    CAdSound(const CAdSound&) = delete;
    CAdSound& operator=(const CAdSound&) = delete;

    // Starts with the device's mixer; null: no device.
    void initialise(Mixer* mixer);
    bool deviceAvailable() const { return mixer_ != nullptr; }
    void setBaseFolder(std::string path);
    std::string pathOf(std::string_view name) const;

    bool registerWav(std::string_view name, int policy, int voices, bool loadNow);
    bool registerMci(std::string_view name, int policy, bool loadNow);
    bool registerOgg(std::string_view name, int policy, bool loadNow);

    // A WAV at the default effect volume, not looping, forced.
    bool playEffect(std::string_view name);
    bool playWav(std::string_view name, bool loop, int volume, bool force);
    bool playMci(std::string_view name, uint32_t fromMs, int volume);
    bool playMusic(std::string_view name, bool loop, int volume, int pan);

    void stop(std::string_view name, int voice = -1);
    void stopAllEffects();
    void stopAllMusic();
    bool isPlaying(std::string_view name) const;

    void setVolume(std::string_view name, int volume, int voice = -1);
    void fade(std::string_view name, int target, uint32_t durationMs);
    int volumeOf(std::string_view name) const;

    void setEffectsOff(bool off) { effectsOff_ = off; }
    bool effectsOff() const { return effectsOff_; }
    void setMusicOff(bool off);
    bool musicOff() const { return musicOff_; }
    void setDefaultEffectVolume(int volume);
    int defaultEffectVolume() const { return defaultEffectVolume_; }

    // Plays the WAV `delayMs` from now with (loop, volume).
    void queueEffect(uint32_t delayMs, std::string_view name, int loop, int volume);
    size_t queued() const { return queue_.size(); }
    // The delayed queue, the fades and housekeeping.
    void tick();
    void releaseAll();

    void setLogging(bool on) { logging_ = on; }
    size_t registeredCount() const { return entries_.size(); }
    size_t loadedCount() const { return loadedTotal_; }
    bool isLoaded(std::string_view name) const;
    bool hasFailed(std::string_view name) const;

  private:
    struct Entry;
    struct Delayed {
        uint32_t due;
        std::string name;
        int loop, volume;
    };

    uint32_t now() const;
    bool add(std::string_view name, Kind kind, int policy, int voices, bool loadNow);
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;
    bool load(const std::string& name, Entry& e);
    void unload(const std::string& name, Entry& e);
    bool playing(const Entry& e) const;
    bool shouldUnload(const Entry& e, uint32_t now) const;
    void housekeeping();
    void runQueue();
    void runFades();
    void applyVolume(Entry& e, int volume, int voice = -1);
    void markPlayed(Entry& e, int volume);
    void log(const char* format, ...) const;

    Host host_;
    Mixer* mixer_ = nullptr;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    int registered_[4] = {};  // per kind, [0] unused
    int loaded_[4] = {};
    size_t loadedTotal_ = 0;
    bool effectsOff_ = false;
    bool musicOff_ = false;
    std::string baseFolder_;
    int defaultEffectVolume_ = 100;
    std::vector<Delayed> queue_;
    uint32_t lastHousekeeping_ = 0;
    bool housekept_ = false;
    bool logging_ = false;
};

}  // namespace zembla
