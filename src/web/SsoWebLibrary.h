// The client's side of the portal's single-sign-on web component: loads
// "SSOWebDLL32.so" from "$QVENV_CommonPath/Module/" (or the file named by
// ZEMBLA_SSOWEB_MODULE, which takes precedence), starts it with the user's
// three log-in cookies. The engine runs on our UI thread: every web-window
// control pumps it from a window timer, at most once a frame in all. Every export is found by name when it is
// called: a missing export makes only that call fail (SSOWEB_E_NOT_INITIALIZED, or nothing done). Cookies are
// never written to any log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "SSOWebApi.h"
#include "platform/EventLoop.h"
#include "platform/SharedLibrary.h"

namespace zembla {

// What the main window shows (error icon) when startUp fails; then it ends.
inline constexpr const char* kSsoWebInitFailedText = "SSO WebBrowser 모듈을 초기화할 수 없습니다.";
inline constexpr const char* kSsoWebInitFailedCaption = "Error";

class SsoWebLibrary {
  public:
    static constexpr const char* kEnvironmentVariable = "QVENV_CommonPath";
    static constexpr const char* kModuleVariable = "ZEMBLA_SSOWEB_MODULE";
    static constexpr const char* kModuleFile = "/Module/SSOWebDLL32.so";
    // The engine runs about once a frame while a browser exists, at most
    // this many rounds each time.
    static constexpr uint32_t kPumpIntervalMs = 15;
    static constexpr int kPumpRounds = 50;

    static SsoWebLibrary& instance();

    // Loads the module, sets the site name and initialises it with the
    // cookies (flag 1). False when the module is missing, does not load,
    // lacks SSOWebNEW_Initialize or its initialisation fails, and when it is
    // not called on the loop's own (UI) thread, where the engine must run.
    bool startUp(EventLoop& loop, WindowHandle mainWindow, std::string_view siteName,
                 const std::string& authCookie, const std::string& dataCookie, const std::string& cpCookie);
    // Uninitialises and unloads the module; safe when never started.
    void shutDown();
    bool started() const { return started_; }

    // The module's path from the environment, or empty without either variable.
    static std::string modulePath();

    // Runs the engine's pending work now, at most `rounds` rounds. Returns
    // the rounds that did work.
    int pump(int rounds = kPumpRounds);
    // The web-window controls' timer: pumps unless a pump ran less than a
    // frame ago.
    void pumpFrame();

    // --- The browsers (CWebWindow uses these) ---------------------------------
    // Each returns the module's code, or SSOWEB_E_NOT_INITIALIZED when the
    // module is not started or lacks the export.
    int create(const SSOWebRect& rect, WindowHandle parent, int controlId, const SSOWebHost& host,
               SSOWEB_HANDLE* out);
    int release(SSOWEB_HANDLE view);
    int navigate(SSOWEB_HANDLE view, const char* address);
    int setHideBorder(SSOWEB_HANDLE view, bool hide);
    int resetUserNavigatedCount(SSOWEB_HANDLE view);
    int getUserNavigatedCount(SSOWEB_HANDLE view);  // -1 when it cannot be asked
    int setUserNavigatedCount(SSOWEB_HANDLE view, int count);
    int setBeforeNavigate(SSOWEB_HANDLE view, SSOWebBeforeNavigateFn fn, void* user);
    int setQuit(SSOWEB_HANDLE view, SSOWebQuitFn fn, void* user);
    int execJavascript(SSOWEB_HANDLE view, const char* script);
    std::string actCookieUrl();
    std::string cookieDomain();
    int setSize(SSOWEB_HANDLE view, int width, int height);
    int getPixels(SSOWEB_HANDLE view, int format, void* dest, int pitchBytes, int width, int height);
    int mouse(SSOWEB_HANDLE view, int kind, int x, int y, int button, int clicks, uint32_t buttons,
              uint32_t mods);
    int wheel(SSOWEB_HANDLE view, int x, int y, int dx, int dy, uint32_t mods);
    int key(SSOWEB_HANDLE view, bool down, uint32_t keysym, uint32_t mods);
    int textInput(SSOWEB_HANDLE view, const char* utf8);
    int textEditing(SSOWEB_HANDLE view, const char* utf8);
    int focus(SSOWEB_HANDLE view, bool focused);

  private:
    SsoWebLibrary() = default;
    ~SsoWebLibrary();
    template <typename Fn>
    Fn entry(const char* name) const;

    SharedLibrary library_;
    bool started_ = false;
    uint64_t lastPumpMs_ = 0;
};

}  // namespace zembla
