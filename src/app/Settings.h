// The per-user options kept in "config\config.ini" below the program folder,
// one section per user id, so that several accounts used on one computer keep
// their own choices. Values are decimal text read with atoi semantics; a
// missing or unreadable file, section or key gives the default, and a write
// that cannot be done returns false without telling the user.
//
// Settings does no path translation itself: it is given the resolved path of
// the file (see configPath), so it stays free of the platform layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zembla {

class IniFile;

// The seven options the main window keeps in memory.
struct SettingsBlock {
    int32_t screenMode = 0;        // 1 = full screen, 0 = window
    int32_t offSoundFx = 0;        // 1 = sound effects off
    int32_t offMusic = 0;          // 1 = music off
    int32_t noInvitation = 0;      // 1 = refuse room invitations
    int32_t noWhisper = 0;         // 1 = refuse whispers
    int32_t failToFullScreen = 0;  // 1 = the last switch to full screen did not finish
    int32_t dlgShowDate = 0;       // kept and written back, no other use

    bool operator==(const SettingsBlock&) const = default;
};

// What applySettings needs from the sound manager, the main window and the lobby.
class SettingsHost {
  public:
    virtual ~SettingsHost() = default;
    virtual bool soundEffectsOn() const = 0;
    virtual void setSoundEffectsOn(bool on) = 0;
    virtual bool musicOn() const = 0;
    virtual void setMusicOn(bool on) = 0;
    // Shows a notice (text, caption) to the user.
    virtual void showNotice(std::string_view text, std::string_view caption) = 0;
    // Marks the lobby's full-screen toggle silent and sends it the command
    // that switches to full screen; returns when the switch has been made.
    virtual void enterFullScreenSilently() = 0;
    virtual void tickRefuseInvitations() = 0;  // the lobby's "초대거부" box
    // Ticks the lobby's "귓말거부" box and tells the server.
    virtual void tickRefuseWhispers() = 0;
};

class Settings {
  public:
    static constexpr const char* kConfigFile = "config\\config.ini";
    static constexpr const char* kRecoveryNotice =
        "지난번 실행시 풀스크린 모드로 화면 전환에 실패하였기때문에 창모드로 실행합니다.";
    static constexpr const char* kRecoveryCaption = "알림";

    // Keys of the "오늘 하루 안보기" day marks (day of the month, 0 = none).
    static constexpr const char* kWhatsNewDayKey = "DoNotShowWhatsNewThisDay";
    static constexpr const char* kEventPopUpDayKey = "DoNotShowPopUpThisDay_evt1";
    static std::string partnerPopUpDayKey(std::string_view partnerCode);

    explicit Settings(std::string iniPath);
    // The file's path given a translator of the program's backslash paths.
    static std::string configPath(const std::function<std::string(std::string_view)>& translate);

    int32_t readInt(std::string_view section, std::string_view key, int32_t fallback) const;
    bool writeInt(std::string_view section, std::string_view key, int32_t value);
    double readFloat(std::string_view section, std::string_view key, double fallback) const;
    bool writeFloat(std::string_view section, std::string_view key, double value);
    std::string readText(std::string_view section, std::string_view key, std::string_view fallback) const;
    bool writeText(std::string_view section, std::string_view key, std::string_view value);

    // Fills the block from the file, defaults where values are missing; does
    // nothing for an empty section name.
    void loadSettings(std::string_view section);
    // Writes the seven keys in one atomic file write.
    bool saveSettings(std::string_view section);
    // After log-in: sound switches, the full-screen recovery, the lobby boxes.
    void applySettings(std::string_view section, SettingsHost& host);

    // The machine-wide shortcut version, kept in the section named by the
    // product key. True when the value exists and is below 182: then "182"
    // is stored and the caller creates the desktop shortcut again.
    static constexpr const char* kProductSection = "QuillonNewZembla";
    static constexpr const char* kShortcutVersionKey = "ShortCutVersion";
    bool renewShortcutVersion();

    SettingsBlock& block() { return block_; }
    const SettingsBlock& block() const { return block_; }
    const std::string& path() const { return path_; }

  private:
    bool readValue(std::string_view section, std::string_view key, std::string& out) const;
    bool writeValue(std::string_view section, std::string_view key, std::string_view value);

    std::string path_;
    SettingsBlock block_;
};

}  // namespace zembla
