/*
 * Keeps a registry of named WAV, MCI and OGG sounds. Each sound loads at registration or on first
 * play, and idle sounds unload according to a policy set per sound. Every registration and every
 * play first runs housekeeping, which scans at most once per kHousekeepingMs; tick drives the
 * delayed effect queue, the volume fades and housekeeping. A failed load marks the entry failed
 * for good, so later plays return false without retrying. Per-kind counters of registered and
 * loaded sounds feed the log lines.
 */
#include "sound/CAdSound.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/PathTranslator.h"
#include "sound/CMciMedia.h"
#include "sound/StreamingPlayer.h"
#include "sound/xSoundBuffer.h"

namespace zembla {

namespace {

const char* kindName(CAdSound::Kind k) {
    switch (k) {
        case CAdSound::Kind::Wav:
            return "WAV";
        case CAdSound::Kind::Mci:
            return "MCI";
        case CAdSound::Kind::Ogg:
            return "OGG";
    }
    return "?";
}

// Wrapping millisecond difference: how long ago `then` was.
uint32_t since(uint32_t now, uint32_t then) {
    // Unsigned subtraction stays correct across the clock's wrap: now 5 and then 0xFFFFFFFB give
    // 10.
    return now - then;
}

}  // namespace

struct CAdSound::Entry {
    Kind kind = Kind::Wav;
    std::string path;
    // The unload rule that shouldUnload reads: policy 5 keeps the sound loaded, and an unknown
    // value unloads it at the next scan.
    int policy = 3;
    // Copies of a WAV that can play at once; this is at least 1, and always 1 for MCI and OGG.
    int voices = 1;
    bool loaded = false;
    // Set by one failed load and never cleared; only releaseAll, by dropping the entry, removes
    // it.
    bool failed = false;
    std::unique_ptr<xSoundBuffer> wav;
    std::unique_ptr<CMciMedia> mci;
    std::unique_ptr<StreamingPlayer> ogg;
    uint32_t loadTime = 0, lastPlay = 0, playCount = 0;
    int volume = 100;
    struct Fade {
        bool active = false;
        int start = 0, target = 0;
        uint32_t duration = 1, startTime = 0;
    } fade;
};

CAdSound::CAdSound(Host host) : host_(std::move(host)) {}

CAdSound::~CAdSound() {
    // The players go before the mixer they play into; no log at exit.
    entries_.clear();
}

void CAdSound::initialise(Mixer* mixer) {
    mixer_ = mixer;
}

uint32_t CAdSound::now() const {
    // Without a clock every time reads 0, so fades stay at their start volume.
    return host_.clock ? host_.clock->nowMs() : 0;
}

void CAdSound::log(const char* format, ...) const {
    if (!logging_) return;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (host_.log) {
        host_.log(line);
    } else {
        // Without a log callback the line goes to stderr with a CR LF ending.
        std::fprintf(stderr, "%s\r\n", line);
    }
}

void CAdSound::setBaseFolder(std::string path) {
    // A trailing separator is added only when missing, so "snd" gains a backslash and "snd/" is
    // kept as it is.
    if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
    baseFolder_ = std::move(path);
}

std::string CAdSound::pathOf(std::string_view name) const {
    // ".\x", "/x" and "c:\x" are used as they are; anything else is under the
    // base folder or the current one.
    const bool asIs = !name.empty() && (name[0] == '.' || name[0] == '/' || name[0] == ':' ||
                                        (name.size() > 1 && name[1] == ':'));
    std::string path;
    if (!asIs) path = baseFolder_.empty() ? std::string(".\\") : baseFolder_;
    path.append(name);
    // A host translate callback takes over from the shared PathTranslator.
    return host_.translate ? host_.translate(path) : PathTranslator::instance().translate(path);
}

// --- Registration and loading -----------------------------------------------------------

bool CAdSound::registerWav(std::string_view name, int policy, int voices, bool loadNow) {
    // Voice counts below 1 are raised to 1.
    return add(name, Kind::Wav, policy, std::max(voices, 1), loadNow);
}

bool CAdSound::registerMci(std::string_view name, int policy, bool loadNow) {
    return add(name, Kind::Mci, policy, 1, loadNow);
}

bool CAdSound::registerOgg(std::string_view name, int policy, bool loadNow) {
    return add(name, Kind::Ogg, policy, 1, loadNow);
}

bool CAdSound::add(std::string_view name, Kind kind, int policy, int voices, bool loadNow) {
    housekeeping();
    // A duplicate name is refused, and the existing entry is left untouched.
    if (find(name)) return false;
    auto entry = std::make_unique<Entry>();
    entry->kind = kind;
    entry->path = pathOf(name);
    entry->policy = policy;
    entry->voices = voices;
    // The reference stays valid after the pointer moves into the map, since the Entry itself does
    // not move.
    Entry& e = *entry;
    auto it = entries_.emplace(std::string(name), std::move(entry)).first;
    const int k = int(kind);
    ++registered_[k];
    log("SOUNDLOG> %d %s Registered(TotRes:%d)", registered_[k], kindName(kind), int(entries_.size()));
    // Registration counts even when an immediate load fails: the entry stays, marked failed, and
    // false comes back.
    return !loadNow || load(it->first, e);
}

CAdSound::Entry* CAdSound::find(std::string_view name) {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

const CAdSound::Entry* CAdSound::find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

bool CAdSound::load(const std::string& name, Entry& e) {
    // A failed entry is never retried, and a loaded one is not loaded twice.
    if (e.failed) return false;
    if (e.loaded) return true;
    bool ok = false;
    switch (e.kind) {
        case Kind::Wav:
            e.wav = std::make_unique<xSoundBuffer>(mixer_);
            ok = e.wav->load(e.path, e.voices);
            // WAV failures are logged only when a mixer exists.
            if (!ok && mixer_)
                log("SOUNDLOG> Loading failed - WAV(%s): %s", name.c_str(), describe(e.wav->error()));
            break;
        case Kind::Mci:
            e.mci = std::make_unique<CMciMedia>(mixer_);
            ok = e.mci->open(e.path);
            if (!ok) log("SOUNDLOG> Loading failed - MCI(%s)", name.c_str());
            break;
        case Kind::Ogg:
            e.ogg = std::make_unique<StreamingPlayer>(mixer_, host_.refillMs);
            ok = e.ogg->open(e.path);
            if (!ok) log("SOUNDLOG> Loading failed - OGG(%s)", name.c_str());
            break;
    }
    if (!ok) {
        // All players are dropped on failure, so a failed entry holds no half-opened player.
        e.wav.reset(), e.mci.reset(), e.ogg.reset();
        e.failed = true;
        return false;
    }
    e.loaded = true;
    // The load time and a zero play count make a sound that has just loaded count as fresh in
    // shouldUnload.
    e.loadTime = now();
    e.lastPlay = 0;
    e.playCount = 0;
    const int k = int(e.kind);
    ++loadedTotal_;
    ++loaded_[k];
    log("SOUNDLOG> %d/%d %s Created(%s)", loaded_[k], registered_[k], kindName(e.kind), name.c_str());
    return true;
}

void CAdSound::unload(const std::string& name, Entry& e) {
    if (!e.loaded) return;
    e.wav.reset(), e.mci.reset(), e.ogg.reset();
    e.loaded = false;
    --loadedTotal_;
    --loaded_[int(e.kind)];
    log("SOUNDLOG> Release Sound Object(%s)", name.c_str());
    log("SOUNDLOG> Resource Status : (WAV=%d/%d, MCI=%d/%d, OGG=%d/%d)", loaded_[1], registered_[1],
        loaded_[2], registered_[2], loaded_[3], registered_[3]);
}

bool CAdSound::playing(const Entry& e) const {
    if (!e.loaded) return false;
    if (e.wav) return e.wav->isPlaying(-1);
    if (e.mci) return e.mci->isPlaying();
    return e.ogg && e.ogg->isPlaying();
}

bool CAdSound::shouldUnload(const Entry& e, uint32_t t) const {
    // Example under policy 2: a sound loaded at 0 and never played unloads once more than 300000
    // ms have passed, while one played at 40000 unloads after 70000. Policy 1 keeps only a sound
    // that has never played, and only for its first 10001 ms.
    const bool fresh = e.playCount == 0;
    const uint32_t sinceLoad = since(t, e.loadTime), sincePlay = since(t, e.lastPlay);
    switch (e.policy) {
        case 1:
            return !(fresh && sinceLoad < 10001);
        case 2:
            return fresh ? sinceLoad > 300000 : sincePlay > 30000;
        case 3:
            return fresh ? sinceLoad > 1200000 : sincePlay > 180000;
        case 4:
            return fresh ? sinceLoad > 1800000 : sincePlay > 600000;
        case 5:
            return false;
        default:
            return true;
    }
}

void CAdSound::housekeeping() {
    const uint32_t t = now();
    // The first call always scans; later calls scan only once kHousekeepingMs has passed since the
    // last scan.
    if (housekept_ && since(t, lastHousekeeping_) < kHousekeepingMs) return;
    housekept_ = true;
    lastHousekeeping_ = t;
    for (auto& [name, e] : entries_) {
        // A playing sound and a failed one are never unloaded here.
        if (e->loaded && !e->failed && !playing(*e) && shouldUnload(*e, t)) unload(name, *e);
    }
}

// --- Playing ------------------------------------------------------------------------------

void CAdSound::markPlayed(Entry& e, int volume) {
    e.lastPlay = now();
    ++e.playCount;
    // Playing cancels any fade in progress and records the volume, clamped to 0 to 100.
    e.volume = std::clamp(volume, 0, 100);
    e.fade.active = false;
}

bool CAdSound::playEffect(std::string_view name) {
    return playWav(name, false, defaultEffectVolume_, true);
}

bool CAdSound::playWav(std::string_view name, bool loop, int volume, bool force) {
    housekeeping();
    // With effects off, a play counts as done: true comes back, and nothing is loaded or marked.
    if (effectsOff_) return true;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        log("SOUNDLOG> Playing failed - Unregistered WAV(%.*s)", int(name.size()), name.data());
        return false;
    }
    Entry& e = *it->second;
    if (e.failed || e.kind != Kind::Wav) return false;
    // Without a mixer the host's simple player gets the path and no entry is loaded, yet the play
    // still counts for the unload policy and returns true.
    if (mixer_) {
        if (!load(it->first, e)) return false;
        e.wav->play(loop, volume, 0, force);
    } else if (host_.simpleWavePlayer) {
        host_.simpleWavePlayer(e.path);
    }
    markPlayed(e, volume);
    return true;
}

bool CAdSound::playMci(std::string_view name, uint32_t fromMs, int volume) {
    housekeeping();
    if (musicOff_) return true;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        log("SOUNDLOG> Playing failed - Unregistered MCI(%.*s)", int(name.size()), name.data());
        return false;
    }
    Entry& e = *it->second;
    if (e.failed || e.kind != Kind::Mci || !load(it->first, e)) return false;
    // The MCI player is stopped and restarted from fromMs, never looped; the volume is set both
    // before and after play.
    e.mci->stop();
    e.mci->setVolume(volume);
    const bool ok = e.mci->play(fromMs, false);
    e.mci->setVolume(volume);
    markPlayed(e, volume);
    return ok;
}

bool CAdSound::playMusic(std::string_view name, bool loop, int volume, int pan) {
    housekeeping();
    // OGG needs a mixer, so without one false comes back even when music is off.
    if (!mixer_) return false;
    if (musicOff_) return true;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        log("SOUNDLOG> Playing failed - Unregistered OGG(%.*s)", int(name.size()), name.data());
        return false;
    }
    Entry& e = *it->second;
    if (e.failed || e.kind != Kind::Ogg || !load(it->first, e)) return false;
    e.ogg->stop();
    const bool ok = e.ogg->play(loop, volume, pan);
    markPlayed(e, volume);
    return ok;
}

void CAdSound::stop(std::string_view name, int voice) {
    Entry* e = find(name);
    if (!e || !e->loaded) return;
    if (e->wav) e->wav->stop(voice);
    if (e->mci) e->mci->stop();
    if (e->ogg) e->ogg->stop();
}

void CAdSound::stopAllEffects() {
    for (auto& [name, e] : entries_) {
        if (e->loaded && e->wav) e->wav->stop(-1);
    }
}

void CAdSound::stopAllMusic() {
    for (auto& [name, e] : entries_) {
        if (!e->loaded) continue;
        if (e->mci) e->mci->stop();
        if (e->ogg) e->ogg->stop();
    }
}

bool CAdSound::isPlaying(std::string_view name) const {
    const Entry* e = find(name);
    return e && playing(*e);
}

void CAdSound::setMusicOff(bool off) {
    musicOff_ = off;
    // Turning music off stops every MCI and OGG sound at once; turning it on restarts nothing.
    if (off) stopAllMusic();
}

void CAdSound::setDefaultEffectVolume(int volume) {
    defaultEffectVolume_ = std::clamp(volume, 0, 100);
}

// --- Volumes and fades --------------------------------------------------------------------

void CAdSound::applyVolume(Entry& e, int volume, int voice) {
    e.volume = std::clamp(volume, 0, 100);
    // The volume is recorded even for an unloaded sound, where volumeOf reports it, but the next
    // play overwrites it.
    if (!e.loaded) return;
    if (e.wav) e.wav->setVolume(voice, e.volume);
    if (e.mci) e.mci->setVolume(e.volume);
    if (e.ogg) e.ogg->setVolume(e.volume);
}

void CAdSound::setVolume(std::string_view name, int volume, int voice) {
    if (Entry* e = find(name)) applyVolume(*e, volume, voice);
}

int CAdSound::volumeOf(std::string_view name) const {
    const Entry* e = find(name);
    return e ? e->volume : -1;
}

void CAdSound::fade(std::string_view name, int target, uint32_t durationMs) {
    Entry* e = find(name);
    if (!e) return;
    // The fade starts from the recorded volume, and a zero duration becomes 1 ms so runFades never
    // divides by zero.
    e->fade = {true, e->volume, std::clamp(target, 0, 100), std::max<uint32_t>(durationMs, 1), now()};
}

void CAdSound::runFades() {
    const uint32_t t = now();
    for (auto& [name, e] : entries_) {
        Entry::Fade& f = e->fade;
        if (!f.active) continue;
        const uint32_t elapsed = since(t, f.startTime);
        if (elapsed >= f.duration) {
            f.active = false;
            applyVolume(*e, f.target);
        } else {
            // A linear step computed in 64 bits: fading from 100 to 0 over 1000 ms, at 250 ms the
            // volume is 100 + (-100 * 250 / 1000) = 75.
            applyVolume(*e, f.start + int(int64_t(f.target - f.start) * elapsed / f.duration));
        }
    }
}

// --- The delayed queue and the tick ---------------------------------------------------------

void CAdSound::queueEffect(uint32_t delayMs, std::string_view name, int loop, int volume) {
    // The due time may wrap past 2^32; runQueue compares it as a signed difference.
    queue_.push_back({now() + delayMs, std::string(name), loop, volume});
}

void CAdSound::runQueue() {
    const uint32_t t = now();
    // Taken out first: a play may run housekeeping but never queues.
    std::vector<Delayed> due;
    for (auto it = queue_.begin(); it != queue_.end();) {
        // The signed difference treats a due time up to about 24 days ahead as not yet due, across
        // the clock's wrap.
        if (static_cast<int32_t>(t - it->due) >= 0) {
            due.push_back(std::move(*it));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Delayed& d : due) {
        if (t - d.due >= kQueueLateMs) continue;  // too late: dropped without sound
        // An unregistered queued name is registered on the spot as a one-voice WAV with policy 3
        // and loaded; if that load fails, playWav simply returns false.
        if (!find(d.name)) registerWav(d.name, 3, 1, true);
        playWav(d.name, d.loop != 0, d.volume, false);
    }
}

void CAdSound::tick() {
    // Due effects play first, then fades step, then housekeeping may unload whatever has stopped
    // playing.
    if (!queue_.empty()) runQueue();
    runFades();
    housekeeping();
}

void CAdSound::releaseAll() {
    entries_.clear();
    std::fill(std::begin(registered_), std::end(registered_), 0);
    std::fill(std::begin(loaded_), std::end(loaded_), 0);
    loadedTotal_ = 0;
    queue_.clear();
    log("SOUNDLOG> All Sound Resource Destroyed.");
}

bool CAdSound::isLoaded(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->loaded;
}

bool CAdSound::hasFailed(std::string_view name) const {
    const Entry* e = find(name);
    return e && e->failed;
}

}  // namespace zembla
