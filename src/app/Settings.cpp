/*
 * Reads and writes single values and the seven-option block of the per-user ini file, each call
 * loading the whole file again through IniFile and, for writes, saving it back. One table of key
 * name, member pointer and default drives both loadSettings and saveSettings, so the two always
 * handle the same keys in the same order. applySettings expects loadSettings to have filled the
 * block first. Its full-screen branch keeps the failToFullScreen mark set in the file while the
 * switch runs.
 */
#include "app/Settings.h"

#include <cstdio>
#include <cstdlib>

#include "app/AtoiText.h"
#include "app/IniFile.h"

namespace zembla {

namespace {

// One block option: its ini key, the SettingsBlock member it fills through a pointer-to-member,
// and the value used when the key is absent.
struct IntKey {
    const char* name;
    int32_t SettingsBlock::*field;
    int32_t fallback;
};

// In the order they are written.
constexpr IntKey kBlockKeys[] = {
    {"ScreenMode", &SettingsBlock::screenMode, 1},
    {"OffSndFX", &SettingsBlock::offSoundFx, 0},
    {"OffMusic", &SettingsBlock::offMusic, 0},
    {"NoInvit", &SettingsBlock::noInvitation, 0},
    {"NoWhisper", &SettingsBlock::noWhisper, 0},
    {"FailToFullScreen", &SettingsBlock::failToFullScreen, 0},
    {"DlgShowDate", &SettingsBlock::dlgShowDate, 0},
};

}  // namespace

Settings::Settings(std::string iniPath) : path_(std::move(iniPath)) {}

std::string Settings::configPath(const std::function<std::string(std::string_view)>& translate) {
    return translate(kConfigFile);
}

std::string Settings::partnerPopUpDayKey(std::string_view partnerCode) {
    return "DoNotShowPopUpThisDay_" + std::string(partnerCode);
}

// Every read loads the file again; false covers both a file that cannot be loaded and a missing
// key, and callers cannot tell which.
bool Settings::readValue(std::string_view section, std::string_view key, std::string& out) const {
    IniFile ini;
    if (!ini.load(path_)) return false;
    auto value = ini.get(section, key);
    if (!value) return false;
    out = std::move(*value);
    return true;
}

bool Settings::writeValue(std::string_view section, std::string_view key, std::string_view value) {
    IniFile ini;
    // Short-circuits: when the load fails, nothing is set or saved.
    return ini.load(path_) && ini.set(section, key, value) && ini.save(path_);
}

int32_t Settings::readInt(std::string_view section, std::string_view key, int32_t fallback) const {
    std::string text;
    // The fallback is used only when the key is missing; a present but non-numeric value gives
    // whatever atoiText makes of it.
    return readValue(section, key, text) ? atoiText(text) : fallback;
}

bool Settings::writeInt(std::string_view section, std::string_view key, int32_t value) {
    return writeValue(section, key, std::to_string(value));
}

double Settings::readFloat(std::string_view section, std::string_view key, double fallback) const {
    std::string text;
    // std::atof gives 0.0 for non-numeric text, not the fallback.
    return readValue(section, key, text) ? std::atof(text.c_str()) : fallback;
}

bool Settings::writeFloat(std::string_view section, std::string_view key, double value) {
    char text[64];
    // "%f" writes six decimals, so 2.5 is stored as "2.500000".
    std::snprintf(text, sizeof text, "%f", value);
    return writeValue(section, key, text);
}

std::string Settings::readText(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
    std::string text;
    return readValue(section, key, text) ? text : std::string(fallback);
}

bool Settings::writeText(std::string_view section, std::string_view key, std::string_view value) {
    return writeValue(section, key, value);
}

void Settings::loadSettings(std::string_view section) {
    // With an empty section the block keeps its previous values.
    if (section.empty()) return;
    IniFile ini;
    // An unreadable file still sets every field from its fallback: screenMode 1, all others 0.
    bool readable = ini.load(path_);
    for (const IntKey& key : kBlockKeys) {
        auto value = readable ? ini.get(section, key.name) : std::nullopt;
        // For example "NoWhisper=1" gives noWhisper 1, and a missing ScreenMode key gives 1.
        block_.*key.field = value ? atoiText(*value) : key.fallback;
    }
}

bool Settings::saveSettings(std::string_view section) {
    IniFile ini;
    // Unlike loadSettings, an unloadable file means nothing is written. A key that cannot be set
    // stops the loop before the save, so the file gets either all seven keys or none.
    if (!ini.load(path_)) return false;
    for (const IntKey& key : kBlockKeys) {
        if (!ini.set(section, key.name, std::to_string(block_.*key.field))) return false;
    }
    return ini.save(path_);
}

bool Settings::renewShortcutVersion() {
    std::string version;
    // False when the key is missing or already 182 or more; only below that is it rewritten. For
    // example "150" becomes "182", and the write's result is returned.
    if (!readValue(kProductSection, kShortcutVersionKey, version) || atoiText(version) >= 182) return false;
    return writeText(kProductSection, kShortcutVersionKey, "182");
}

void Settings::applySettings(std::string_view section, SettingsHost& host) {
    // The host's setter is called only when its state differs from the block; an off flag of 0
    // means on.
    if (host.soundEffectsOn() != (block_.offSoundFx == 0)) host.setSoundEffectsOn(block_.offSoundFx == 0);
    if (host.musicOn() != (block_.offMusic == 0)) host.setMusicOn(block_.offMusic == 0);

    // A mark still at 1 after loading means an earlier run set it and never cleared it. This run
    // falls back to window mode, saves that, tells the user and does not try the switch.
    if (block_.failToFullScreen == 1) {
        block_.screenMode = 0;
        block_.failToFullScreen = 0;
        saveSettings(section);
        host.showNotice(kRecoveryNotice, kRecoveryCaption);
    } else if (block_.screenMode == 1) {
        // Stored before the switch, so a crash during it is noticed at the next start.
        block_.failToFullScreen = 1;
        saveSettings(section);
        host.enterFullScreenSilently();
        // Cleared and saved once the switch has returned, so the next start tries full screen
        // again.
        block_.failToFullScreen = 0;
        saveSettings(section);
    }

    // Only a value of 1 ticks a box; nothing here unticks one.
    if (block_.noInvitation == 1) host.tickRefuseInvitations();
    if (block_.noWhisper == 1) host.tickRefuseWhispers();
}

}  // namespace zembla
