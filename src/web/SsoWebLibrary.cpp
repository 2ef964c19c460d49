/*
 * Loads the web component's shared library at run time and wraps each of its entry points in a
 * method. startUp finds the module through environment variables, opens it, sets the site name and
 * calls the initializer on the UI thread. Only after that does started_ let entry() resolve
 * symbols. Each wrapper looks its symbol up by name on every call. When it cannot be reached, the
 * wrapper returns kMissing (-1 for the count, an empty string for text). pumpFrame throttles the
 * engine pump that every web control's timer drives.
 */
#include "web/SsoWebLibrary.h"

#include <cstdlib>

#include "platform/Clock.h"

namespace zembla {

namespace {

// The entry points' types come from the module's header, so loader and
// module cannot drift apart.
using SetSiteNameFn = decltype(&SSOWeb_SetSiteName);
using InitializeFn = decltype(&SSOWebNEW_Initialize);
using UnInitializeFn = decltype(&SSOWebNEW_UnInitialize);
using CreateFn = decltype(&SSOWebNEW_Create);
using ReleaseFn = decltype(&SSOWebNEW_Release);
using NavigateFn = decltype(&SSOWebNEW_NavigateQuillon);
using HideBorderFn = decltype(&SSOWebNEW_SetHideBorder);
using ResetCountFn = decltype(&SSOWebNEW_ResetUserNavigatedCount);
using GetCountFn = decltype(&SSOWebNEW_GetUserNavigatedCount);
using SetCountFn = decltype(&SSOWebNEW_SetUserNavigatedCount);
using BeforeNavigateFn = decltype(&SSOWebNEW_SetCallback_OnBeforeNavigate2);
using QuitFn = decltype(&SSOWebNEW_SetCallback_OnQuit);
using ExecFn = decltype(&SSOWebNEW_ExecJavascript);
using TextFn = decltype(&SSOWeb_GetActCookieURL);
using PumpFn = decltype(&SSOWebView_Pump);
using SetSizeFn = decltype(&SSOWebView_SetSize);
using PixelsFn = decltype(&SSOWebView_GetPixels);
using MouseFn = decltype(&SSOWebView_Mouse);
using WheelFn = decltype(&SSOWebView_Wheel);
using KeyFn = decltype(&SSOWebView_Key);
using TextInputFn = decltype(&SSOWebView_TextInput);
using FocusFn = decltype(&SSOWebView_Focus);

// The status the wrappers return when the library is not started or lacks the entry point.
constexpr int kMissing = SSOWEB_E_NOT_INITIALIZED;
constexpr uint64_t kFrameMs = 10;  // two controls' timers in one frame pump once

}  // namespace

// One instance per process, built on first use and shared by every caller.
SsoWebLibrary& SsoWebLibrary::instance() {
    static SsoWebLibrary library;
    return library;
}

SsoWebLibrary::~SsoWebLibrary() = default;

// The module variable names the file itself and wins when it is non-empty. Otherwise the common
// folder has its trailing slashes and backslashes stripped before kModuleFile is appended. Returns
// empty when neither variable is set.
std::string SsoWebLibrary::modulePath() {
    if (const char* file = std::getenv(kModuleVariable); file && *file) return file;
    const char* common = std::getenv(kEnvironmentVariable);
    if (!common || !*common) return {};
    std::string folder = common;
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder + kModuleFile;
}

// Returns null before startUp succeeds, so no wrapper calls into a library that is open but not
// initialized. For that reason startUp reads its own symbols straight from library_.
template <typename Fn>
Fn SsoWebLibrary::entry(const char* name) const {
    return started_ ? reinterpret_cast<Fn>(library_.symbol(name)) : nullptr;
}

bool SsoWebLibrary::startUp(EventLoop& loop, WindowHandle mainWindow, std::string_view siteName,
                            const std::string& authCookie, const std::string& dataCookie,
                            const std::string& cpCookie) {
    // Does nothing after a success. It must run on the UI thread, and a path that is not a regular
    // file is never opened.
    if (started_) return true;
    if (!loop.isUiThread()) return false;
    const std::string path = modulePath();
    if (path.empty() || !SharedLibrary::isRegularFile(path) || !library_.open(path)) return false;
    auto initialize = reinterpret_cast<InitializeFn>(library_.symbol("SSOWebNEW_Initialize"));
    // The site name is set only when the module exports the setter, and always before
    // initialization.
    if (auto setSite = reinterpret_cast<SetSiteNameFn>(library_.symbol("SSOWeb_SetSiteName"))) {
        const std::string site(siteName);
        setSite(site.c_str());
    }
    // A missing or failing initializer closes the library again and leaves started_ false, so a
    // later startUp can try again.
    if (!initialize ||
        initialize(mainWindow, authCookie.c_str(), dataCookie.c_str(), cpCookie.c_str(), 1) != SSOWEB_OK) {
        library_.close();
        return false;
    }
    started_ = true;
    return true;
}

// Uninitializes only when started, and clears started_ before closing so that entry() resolves
// nothing from the closed library.
void SsoWebLibrary::shutDown() {
    if (started_) {
        if (auto fn = entry<UnInitializeFn>("SSOWebNEW_UnInitialize")) fn();
    }
    started_ = false;
    library_.close();
}

int SsoWebLibrary::pump(int rounds) {
    auto fn = entry<PumpFn>("SSOWebView_Pump");
    // The time is stamped even when no pump runs, so the throttle also counts attempts.
    lastPumpMs_ = steadyMilliseconds();
    return fn ? fn(rounds) : 0;
}

void SsoWebLibrary::pumpFrame() {
    // Example: timers firing at 100 and 104 ms give one pump, because the second sees 4 < 10 and
    // returns.
    if (steadyMilliseconds() - lastPumpMs_ < kFrameMs) return;
    pump(kPumpRounds);
}

int SsoWebLibrary::create(const SSOWebRect& rect, WindowHandle parent, int controlId, const SSOWebHost& host,
                          SSOWEB_HANDLE* out) {
    // out is cleared first, so a missing entry point leaves no stale handle. The browser is always
    // made as a visible child.
    if (out) *out = nullptr;
    auto fn = entry<CreateFn>("SSOWebNEW_Create");
    return fn ? fn(SSOWEB_STYLE_CHILD | SSOWEB_STYLE_VISIBLE, &rect, parent, controlId, &host, out)
              : kMissing;
}

int SsoWebLibrary::release(SSOWEB_HANDLE view) {
    auto fn = entry<ReleaseFn>("SSOWebNEW_Release");
    return fn ? fn(view) : kMissing;
}

int SsoWebLibrary::navigate(SSOWEB_HANDLE view, const char* address) {
    auto fn = entry<NavigateFn>("SSOWebNEW_NavigateQuillon");
    return fn ? fn(view, address) : kMissing;
}

int SsoWebLibrary::setHideBorder(SSOWEB_HANDLE view, bool hide) {
    auto fn = entry<HideBorderFn>("SSOWebNEW_SetHideBorder");
    return fn ? fn(view, hide ? 1 : 0) : kMissing;
}

int SsoWebLibrary::resetUserNavigatedCount(SSOWEB_HANDLE view) {
    auto fn = entry<ResetCountFn>("SSOWebNEW_ResetUserNavigatedCount");
    return fn ? fn(view) : kMissing;
}

int SsoWebLibrary::getUserNavigatedCount(SSOWEB_HANDLE view) {
    auto fn = entry<GetCountFn>("SSOWebNEW_GetUserNavigatedCount");
    // -1 here matches what the window reports without a browser.
    return fn ? fn(view) : -1;
}

int SsoWebLibrary::setUserNavigatedCount(SSOWEB_HANDLE view, int count) {
    auto fn = entry<SetCountFn>("SSOWebNEW_SetUserNavigatedCount");
    return fn ? fn(view, count) : kMissing;
}

int SsoWebLibrary::setBeforeNavigate(SSOWEB_HANDLE view, SSOWebBeforeNavigateFn callback, void* user) {
    auto fn = entry<BeforeNavigateFn>("SSOWebNEW_SetCallback_OnBeforeNavigate2");
    return fn ? fn(view, callback, user) : kMissing;
}

int SsoWebLibrary::setQuit(SSOWEB_HANDLE view, SSOWebQuitFn callback, void* user) {
    auto fn = entry<QuitFn>("SSOWebNEW_SetCallback_OnQuit");
    return fn ? fn(view, callback, user) : kMissing;
}

int SsoWebLibrary::execJavascript(SSOWEB_HANDLE view, const char* script) {
    auto fn = entry<ExecFn>("SSOWebNEW_ExecJavascript");
    return fn ? fn(view, script) : kMissing;
}

std::string SsoWebLibrary::actCookieUrl() {
    auto fn = entry<TextFn>("SSOWeb_GetActCookieURL");
    const char* text = fn ? fn() : nullptr;
    return text ? text : "";
}

std::string SsoWebLibrary::cookieDomain() {
    // Shares the act-cookie URL getter's type: both are called with nothing and return text, and a
    // null result becomes "".
    auto fn = entry<TextFn>("SSOWeb_GetCookieDomain");
    const char* text = fn ? fn() : nullptr;
    return text ? text : "";
}

int SsoWebLibrary::setSize(SSOWEB_HANDLE view, int width, int height) {
    auto fn = entry<SetSizeFn>("SSOWebView_SetSize");
    return fn ? fn(view, width, height) : kMissing;
}

int SsoWebLibrary::getPixels(SSOWEB_HANDLE view, int format, void* dest, int pitchBytes, int width,
                             int height) {
    auto fn = entry<PixelsFn>("SSOWebView_GetPixels");
    return fn ? fn(view, format, dest, pitchBytes, width, height) : kMissing;
}

int SsoWebLibrary::mouse(SSOWEB_HANDLE view, int kind, int x, int y, int button, int clicks, uint32_t buttons,
                         uint32_t mods) {
    auto fn = entry<MouseFn>("SSOWebView_Mouse");
    return fn ? fn(view, kind, x, y, button, clicks, buttons, mods) : kMissing;
}

int SsoWebLibrary::wheel(SSOWEB_HANDLE view, int x, int y, int dx, int dy, uint32_t mods) {
    auto fn = entry<WheelFn>("SSOWebView_Wheel");
    return fn ? fn(view, x, y, dx, dy, mods) : kMissing;
}

int SsoWebLibrary::key(SSOWEB_HANDLE view, bool down, uint32_t keysym, uint32_t mods) {
    auto fn = entry<KeyFn>("SSOWebView_Key");
    return fn ? fn(view, down ? 1 : 0, keysym, mods) : kMissing;
}

int SsoWebLibrary::textInput(SSOWEB_HANDLE view, const char* utf8) {
    auto fn = entry<TextInputFn>("SSOWebView_TextInput");
    return fn ? fn(view, utf8) : kMissing;
}

int SsoWebLibrary::textEditing(SSOWEB_HANDLE view, const char* utf8) {
    // Reuses TextInputFn because the editing entry point is called with the same view and string.
    auto fn = entry<TextInputFn>("SSOWebView_TextEditing");
    return fn ? fn(view, utf8) : kMissing;
}

int SsoWebLibrary::focus(SSOWEB_HANDLE view, bool focused) {
    auto fn = entry<FocusFn>("SSOWebView_Focus");
    return fn ? fn(view, focused ? 1 : 0) : kMissing;
}

}  // namespace zembla
