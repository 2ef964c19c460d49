// The module's exports: argument checks, then the engine or the browser.
// A handle is looked up among the live browsers before it is used, so a
// released or made-up handle is refused instead of followed.
#include <memory>

#include "SSOWebApi.h"
#include "WebEngine.h"
#include "WebView.h"

// Exports a function with C linkage and default visibility, so its unmangled name can be found in
// the shared library.
#define SSOWEB_EXPORT extern "C" __attribute__((visibility("default")))

using ssoweb::WebEngine;
using ssoweb::WebView;

namespace {

// Turns a handle into its WebView only when the engine still holds that exact pointer; the pointer
// is only compared, never dereferenced, until that check passes.
WebView* live(SSOWEB_HANDLE handle) {
    auto* view = reinterpret_cast<WebView*>(handle);
    return WebEngine::instance().owns(view) ? view : nullptr;
}

}  // namespace

SSOWEB_EXPORT int SSOWeb_SetSiteName(const char* siteName) {
    // The site name is accepted only before initialization; after that the call is refused and the
    // stored name is kept.
    if (WebEngine::instance().initialized()) return SSOWEB_E_ALREADY_INITIALIZED;
    WebEngine::instance().setSiteName(siteName);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_Initialize(SSOWEB_HWND, const char* authCookie, const char* dataCookie,
                                       const char* cpCookie, int flag) {
    // Only flag 1 is accepted; any other value fails before the engine is touched.
    if (flag != 1) return SSOWEB_E_INVALID_PARAM;
    return WebEngine::instance().initialize(authCookie, dataCookie, cpCookie);
}

SSOWEB_EXPORT int SSOWebNEW_UnInitialize(void) {
    WebEngine::instance().uninitialize();
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_Create(uint32_t, const SSOWebRect* rect, SSOWEB_HWND, int, const SSOWebHost* host,
                                   SSOWEB_HANDLE* out) {
    // out is cleared right after the null check, so every later failure leaves the caller a null
    // handle.
    if (!out) return SSOWEB_E_INVALID_PARAM;
    *out = nullptr;
    // The rectangle must have positive width and height; only its size is used, not its position.
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top) return SSOWEB_E_INVALID_PARAM;
    WebEngine& engine = WebEngine::instance();
    if (!engine.initialized()) return SSOWEB_E_NOT_INITIALIZED;
    // The engine refuses a view whose constructor could not create its WebKit view, and the
    // unique_ptr then destroys it.
    WebView* view = engine.adopt(
        std::make_unique<WebView>(engine, rect->right - rect->left, rect->bottom - rect->top, host));
    if (!view) return SSOWEB_E_CREATE;
    *out = reinterpret_cast<SSOWEB_HANDLE>(view);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_Release(SSOWEB_HANDLE handle) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    // From here on live() refuses this handle, even while its destruction waits for a running
    // callback to finish.
    WebEngine::instance().release(view);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_NavigateQuillon(SSOWEB_HANDLE handle, const char* address) {
    WebView* view = live(handle);
    if (!view || !address) return SSOWEB_E_INVALID_PARAM;
    // Only http and https addresses (in any case) and exactly about:blank are loaded; anything
    // else fails with SSOWEB_E_ADDRESS.
    if (!WebView::allowedAddress(address)) return SSOWEB_E_ADDRESS;
    view->navigate(address);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_SetHideBorder(SSOWEB_HANDLE handle, int hide) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->setHideBorder(hide != 0);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_ResetUserNavigatedCount(SSOWEB_HANDLE handle) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    // A reset is the same as setting the count to zero.
    view->setUserNavigations(0);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_GetUserNavigatedCount(SSOWEB_HANDLE handle) {
    WebView* view = live(handle);
    // -1 marks an unknown handle, because the setter below refuses negative counts.
    return view ? view->userNavigations() : -1;
}

SSOWEB_EXPORT int SSOWebNEW_SetUserNavigatedCount(SSOWEB_HANDLE handle, int count) {
    WebView* view = live(handle);
    if (!view || count < 0) return SSOWEB_E_INVALID_PARAM;
    view->setUserNavigations(count);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_SetCallback_OnBeforeNavigate2(SSOWEB_HANDLE handle, SSOWebBeforeNavigateFn fn,
                                                          void* user) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->setBeforeNavigate(fn, user);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_SetCallback_OnQuit(SSOWEB_HANDLE handle, SSOWebQuitFn fn, void* user) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->setQuit(fn, user);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebNEW_ExecJavascript(SSOWEB_HANDLE handle, const char* script) {
    WebView* view = live(handle);
    if (!view || !script) return SSOWEB_E_INVALID_PARAM;
    view->execScript(script);
    return SSOWEB_OK;
}

SSOWEB_EXPORT const char* SSOWeb_GetActCookieURL(void) {
    // The pointer refers to the engine's own string; before the first initialize it is an empty
    // text.
    return WebEngine::instance().cookieUrl().c_str();
}

SSOWEB_EXPORT const char* SSOWeb_GetCookieDomain(void) {
    return WebEngine::instance().cookieDomain().c_str();
}

SSOWEB_EXPORT int SSOWebView_Pump(int maxIterations) {
    // A limit of zero or less does no work and returns 0. It also skips flushing text, delivering
    // quits and destroying released browsers.
    if (maxIterations <= 0) return 0;
    return WebEngine::instance().pump(maxIterations);
}

SSOWEB_EXPORT int SSOWebView_SetSize(SSOWEB_HANDLE handle, int width, int height) {
    WebView* view = live(handle);
    // Sizes must be positive here, even though the view itself would clamp them to at least 1.
    if (!view || width <= 0 || height <= 0) return SSOWEB_E_INVALID_PARAM;
    view->setSize(width, height);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_GetPixels(SSOWEB_HANDLE handle, int format, void* dest, int pitchBytes,
                                       int width, int height) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    // copyPixels checks the format, buffer and pitch itself and returns its own error code.
    return view->copyPixels(format, dest, pitchBytes, width, height);
}

SSOWEB_EXPORT int SSOWebView_Mouse(SSOWEB_HANDLE handle, int kind, int x, int y, int button, int clicks,
                                   uint32_t buttons, uint32_t mods) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->mouse(kind, x, y, button, clicks, buttons, mods);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_Wheel(SSOWEB_HANDLE handle, int x, int y, int dx, int dy, uint32_t mods) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->wheel(x, y, dx, dy, mods);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_Key(SSOWEB_HANDLE handle, int down, uint32_t keysym, uint32_t mods) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    // Any non-zero down counts as a press.
    view->key(down != 0, keysym, mods);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_TextInput(SSOWEB_HANDLE handle, const char* utf8) {
    WebView* view = live(handle);
    if (!view || !utf8) return SSOWEB_E_INVALID_PARAM;
    view->textInput(utf8);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_TextEditing(SSOWEB_HANDLE handle, const char* utf8) {
    WebView* view = live(handle);
    if (!view || !utf8) return SSOWEB_E_INVALID_PARAM;
    view->textEditing(utf8);
    return SSOWEB_OK;
}

SSOWEB_EXPORT int SSOWebView_Focus(SSOWEB_HANDLE handle, int focused) {
    WebView* view = live(handle);
    if (!view) return SSOWEB_E_INVALID_PARAM;
    view->focus(focused != 0);
    return SSOWEB_OK;
}
