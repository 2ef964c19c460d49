/*
 * Wires the client's SoundService to one CAdSound. start opens the audio device, registers every
 * effect and music file, routes skin clicks to playEffect and starts a timer window that ticks the
 * manager. stop undoes these steps in reverse. The music piece last asked for is kept in music_,
 * so switching music back on can restart it.
 */
#include "sound/ClientSound.h"

#include <cstdlib>
#include <cstring>

#include "controls/SkinClickSound.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

CAdSound::Host hostWith(const TickClock& clock) {
    CAdSound::Host host;
    host.clock = &clock;
    // There is no second system player to fall back to: an effect without a
    // device is counted as played and stays silent.
    return host;
}

}  // namespace

ClientSound::ClientSound(WindowManager& windows, const TickClock* clock)
    : windows_(windows), manager_(hostWith(clock ? *clock : steady_)) {
    const char* logSwitch = std::getenv("ZEMBLA_SOUND_LOG");
    // Logging is on only when the variable is exactly "1".
    manager_.setLogging(logSwitch && std::strcmp(logSwitch, "1") == 0);
}

ClientSound::~ClientSound() {
    stop();
}

void ClientSound::start() {
    // A second start does nothing.
    if (started_) return;
    started_ = true;
    // A device that fails to open leaves the manager without a mixer, which deviceFailed then
    // reports.
    manager_.initialise(device_.open() ? device_.mixer() : nullptr);
    registerAll();
    SkinClickSound::setPlayer([this](std::string_view file) { playEffect(file); });
    // Without the timer window the manager is never ticked from here.
    if (ticker_.create(windows_.desktop(), Rect{}, false)) ticker_.setTimer(kTickTimer, kTickMs);
}

void ClientSound::stop() {
    if (!started_) return;
    started_ = false;
    // Clicks are detached first, so none reach the manager while it is torn down.
    SkinClickSound::setPlayer(nullptr);
    ticker_.destroy();
    manager_.stopAllMusic();
    manager_.releaseAll();
    // Drops the mixer pointer before the device that owns it is closed.
    manager_.initialise(nullptr);
    device_.close();
    // Forgetting the piece keeps a later setMusicOn(true) from restarting it.
    music_.reset();
}

void ClientSound::registerAll() {
    for (std::string_view file : kGameSoundFiles) manager_.registerWav(file, kPolicy, 1, false);
    for (std::string_view file : kMusicFiles) manager_.registerOgg(file, kPolicy, false);
}

void ClientSound::setEffectsOn(bool on) {
    manager_.setEffectsOff(!on);
}

void ClientSound::setMusicOn(bool on) {
    // Only a real change of the switch acts, so switching on twice does not restart the music.
    if (on == musicOn()) return;
    manager_.setMusicOff(!on);
    if (on && music_) manager_.playMusic(fileOf(*music_), true, 100, 0);
}

void ClientSound::playEffect(std::string_view file) {
    manager_.playEffect(file);
}

void ClientSound::playMusic(Music m) {
    // Stops whatever music is playing before the new piece starts, then loops the new one at
    // volume 100 and centre pan.
    manager_.stopAllMusic();
    music_ = m;
    manager_.playMusic(fileOf(m), true, 100, 0);
}

void ClientSound::stopMusic() {
    music_.reset();
    manager_.stopAllMusic();
}

void ClientSound::Ticker::onTimer(uint32_t id) {
    if (id == kTickTimer) manager_.tick();
}

void ClientSound::Jingle::play(std::string_view path) {
    name_ = std::string(path);
    // Policy 1: released soon after it has played; it is heard once.
    manager_.registerWav(name_, 1, 1, false);
    manager_.playEffect(name_);
}

void ClientSound::Jingle::stop() {
    // Does nothing before the first play.
    if (!name_.empty()) manager_.stop(name_);
}

}  // namespace zembla
