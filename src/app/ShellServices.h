// The services the main window starts and stops that come from other parts
// of the program: the sound manager and the portal's web component. The
// program's entry point hands the real ones over; without them the client
// runs silent and without web pages.
#pragma once

#include <string>
#include <string_view>

#include "platform/WindowMessage.h"

namespace zembla {

class EventLoop;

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
    virtual void setMusicOn(bool on) { music_ = on; }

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
