// The services the main window starts and stops that come from other parts
// of the program: the sound manager and the portal's web component. The
// program's entry point hands the real ones over; without them the client
// runs silent and without web pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/WindowMessage.h"

namespace zembla {

class EventLoop;

// The effects the screens play, by what they mean, and their files.
enum class GameSound : uint8_t {
    Start,
    HurryUp,
    Half,
    Lose,
    Win,
    Perfect,
    MagicEye,
    AddItem,
    BlowOut,
    Correct,
    Wrong,
    MagicEyeFull,
    Page,
    Clear,
    Dog1,
    Dog2,
    Dog3Leave,
    Dog3Caught,
    Hint1,
    Hint2,
    Twinkle,
    Opening,
    FlyingItem,
    ClickItem,
    Streak5,
    Streak10,
    Streak15,
    Streak20,
    Streak25,
    Streak30,
    LevelUp,
    LevelGauge,
    Invitation,
    TeamFind,
    Click,
    Whisper,
};
inline constexpr std::string_view kGameSoundFiles[] = {
    "Sound\\start.wav",   "Sound\\hurryup.wav", "Sound\\half.wav",       "Sound\\lose.wav",
    "Sound\\win.wav",     "Sound\\perfect.wav", "Sound\\magiceye.wav",   "Sound\\additem.wav",
    "Sound\\blowout.wav", "Sound\\correct.wav", "Sound\\wrong.wav",      "Sound\\fullmeye.wav",
    "Sound\\page.wav",    "Sound\\clear.wav",   "Sound\\dog1.wav",       "Sound\\dog2.wav",
    "Sound\\dog3_1.wav",  "Sound\\dog3_2.wav",  "Sound\\hint1.wav",      "Sound\\hint2.wav",
    "Sound\\twinkle.wav", "Sound\\opening.wav", "Sound\\flyingitem.wav", "Sound\\clickitem.wav",
    "Sound\\sw5.wav",     "Sound\\sw10.wav",    "Sound\\sw15.wav",       "Sound\\sw20.wav",
    "Sound\\sw25.wav",    "Sound\\sw30.wav",    "Sound\\levelup.wav",    "Sound\\lvlgauge.wav",
    "Sound\\40.wav",      "Sound\\46.wav",      "Sound\\click.wav",      "Sound\\whisper.wav",
};
constexpr std::string_view fileOf(GameSound s) {
    return kGameSoundFiles[static_cast<size_t>(s)];
}

// The two pieces of music: the lobby's (also in a room between matches) and the match's.
enum class Music : uint8_t { Lobby, Match };
inline constexpr std::string_view kMusicFiles[] = {"Music\\LobbyMusic01.ogg", "Music\\music01.ogg"};
constexpr std::string_view fileOf(Music m) {
    return kMusicFiles[static_cast<size_t>(m)];
}

class SoundService {
  public:
    virtual ~SoundService() = default;
    // Starts the sound device with the main window and loads the effects and
    // the two music files.
    virtual void start() {}
    virtual void stop() {}
    // True when the device could not be opened (the lobby then says so).
    virtual bool deviceFailed() const { return false; }
    virtual bool effectsOn() const { return effects_; }
    virtual void setEffectsOn(bool on) { effects_ = on; }
    virtual bool musicOn() const { return music_; }
    // Off stops the music; on starts again the music last asked for.
    virtual void setMusicOn(bool on) { music_ = on; }

    // A registered effect by its file name ("Sound\\click.wav").
    virtual void playEffect(std::string_view file) { (void)file; }
    void play(GameSound s) { playEffect(fileOf(s)); }
    // Stops the music playing and loops the one given (unless music is off).
    virtual void playMusic(Music m) { (void)m; }
    virtual void stopMusic() {}

  private:
    bool effects_ = true;
    bool music_ = true;
};

// The server's announcement windows. The default shows the notice and the
// what's-new text in the message dialog and has no event window.
class AnnouncementService {
  public:
    virtual ~AnnouncementService() = default;
    virtual void showNotice(std::string_view text) = 0;
    virtual void showWhatsNew(std::string_view text) = 0;
    virtual void showEvent() = 0;
};

class PortalWeb {
  public:
    virtual ~PortalWeb() = default;
    // Loads and initialises the web component with the three cookies; false
    // when it cannot (the client then ends).
    virtual bool startUp(EventLoop& loop, WindowHandle mainWindow, std::string_view siteName,
                         const std::string& authCookie, const std::string& dataCookie,
                         const std::string& cpCookie) {
        (void)loop, (void)mainWindow, (void)siteName, (void)authCookie, (void)dataCookie, (void)cpCookie;
        return true;
    }
    virtual void shutDown() {}
};

}  // namespace zembla
