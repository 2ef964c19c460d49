/*
 * Runs the process-wide engine singleton. initialize starts GTK once, takes the cookie domain and
 * address from the environment or from defaults, creates an ephemeral web context with shared
 * settings, and blocks until the log-in cookies are stored. The engine owns its views in views_.
 * release destroys a view at once, or, while a game callback runs (callbackDepth_ > 0), parks it
 * in released_. pump runs the main loop, flushes text, delivers quits and then destroys parked
 * views. uninitialize drops the views and the context but leaves GTK started, so a later
 * initialize skips the toolkit step.
 */
#include "WebEngine.h"

#include <algorithm>
#include <cstdlib>

#include "SSOWebApi.h"
#include "SandboxProbe.h"
#include "WebView.h"

namespace ssoweb {

namespace {

constexpr const char* kCookieNames[3] = {"AuthCookie", "DataCookie", "CpCookie"};
constexpr const char* kDefaultCookieDomain = "127.0.0.1";
// Ten seconds, in microseconds, for every cookie write to finish.
constexpr gint64 kCookieWaitUs = 10 * G_USEC_PER_SEC;

// A cookie value travels in a header: no control characters, no ';'.
bool carriable(const char* value) {
    // A value with a control byte or ';' is skipped, not stored, since "a;b" would not stay one
    // cookie value.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(value); *p; ++p)
        if (*p < 0x20 || *p == 0x7F || *p == ';') return false;
    return true;
}

// Shared with the callbacks; when the wait gives up, the last callback frees it.
struct CookieWait {
    // pending counts cookie writes still outstanding, failed is set by any write that reports an
    // error, and abandoned tells the last callback to free the struct.
    int pending = 0;
    bool failed = false;
    bool abandoned = false;
};

void cookieStored(GObject* manager, GAsyncResult* result, gpointer data) {
    auto* wait = static_cast<CookieWait*>(data);
    GError* error = nullptr;
    if (!webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, &error)) {
        wait->failed = true;
        g_clear_error(&error);
    }
    // After a timeout the engine no longer holds the struct, so the callback that brings pending
    // to zero deletes it; otherwise storeCookies deletes it.
    if (--wait->pending == 0 && wait->abandoned) delete wait;
}

// Keeps a 20 ms timer firing, so a blocking main-loop iteration returns and the deadline is
// checked even when no cookie callback arrives.
gboolean wakeUp(gpointer) {
    return G_SOURCE_CONTINUE;
}

bool sandboxOnce() {
    // The probe starts a process, so its answer is computed once per process and reused by every
    // later initialize.
    static const bool usable = sandboxUsable();
    return usable;
}

}  // namespace

WebEngine& WebEngine::instance() {
    static WebEngine engine;
    return engine;
}

int WebEngine::initialize(const char* authCookie, const char* dataCookie, const char* cpCookie) {
    if (initialized()) return SSOWEB_E_ALREADY_INITIALIZED;
    if (!toolkitReady_) {
        // The game formats its own numbers: the toolkit must not switch the
        // process's locale. The accessibility bus is not wanted off screen.
        gtk_disable_setlocale();
        setenv("NO_AT_BRIDGE", "1", 0);
        if (!gtk_init_check(nullptr, nullptr)) return SSOWEB_E_NO_DISPLAY;
        toolkitReady_ = true;
    }
    const char* domain = std::getenv("ZEMBLA_SSOWEB_COOKIE_DOMAIN");
    cookieDomain_ = domain && *domain ? domain : kDefaultCookieDomain;
    const char* url = std::getenv("ZEMBLA_SSOWEB_COOKIE_URL");
    cookieUrl_ = url && *url ? url : "http://" + cookieDomain_ + "/";

    // An ephemeral context keeps cookies and site data in memory only.
    context_ = webkit_web_context_new_ephemeral();
    if (sandboxOnce()) webkit_web_context_set_sandbox_enabled(context_, TRUE);
    // Portal pages are small and reloaded on purpose: no memory cache.
    webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    settings_ = webkit_settings_new();
    webkit_settings_set_hardware_acceleration_policy(settings_, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings_, FALSE);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings_, FALSE);

    const char* const values[3] = {authCookie, dataCookie, cpCookie};
    // If the cookies cannot be stored, the whole initialization is undone, so initialized() stays
    // false.
    if (!storeCookies(values)) {
        uninitialize();
        return SSOWEB_E_COOKIE;
    }
    return SSOWEB_OK;
}

bool WebEngine::storeCookies(const char* const values[3]) {
    WebKitCookieManager* manager = webkit_web_context_get_cookie_manager(context_);
    auto* wait = new CookieWait;
    for (int i = 0; i < 3; ++i) {
        const char* value = values[i];
        // Null, empty and unusable values are skipped without error; when all three are skipped,
        // the wait ends at once and succeeds.
        if (!value || !*value || !carriable(value)) continue;
        // A max age of -1 makes a session cookie.
        SoupCookie* cookie = soup_cookie_new(kCookieNames[i], value, cookieDomain_.c_str(), "/", -1);
        ++wait->pending;
        webkit_cookie_manager_add_cookie(manager, cookie, nullptr, cookieStored, wait);
        soup_cookie_free(cookie);
    }
    // The first page must already carry them.
    const gint64 deadline = g_get_monotonic_time() + kCookieWaitUs;
    guint ticker = g_timeout_add(20, wakeUp, nullptr);
    while (wait->pending > 0 && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(ticker);
    // On timeout the struct is handed over to the callbacks still outstanding.
    if (wait->pending > 0) {
        wait->abandoned = true;
        return false;
    }
    const bool stored = !wait->failed;
    delete wait;
    return stored;
}

void WebEngine::uninitialize() {
    // Clearing views_ destroys every browser, even during a callback; only browsers already parked
    // in released_ wait for the depth to return to zero.
    views_.clear();
    if (callbackDepth_ == 0) released_.clear();
    if (settings_) g_object_unref(settings_);
    if (context_) g_object_unref(context_);
    settings_ = nullptr;
    context_ = nullptr;
    // Let the engine finish closing what the browsers had open.
    for (int i = 0; i < 50 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
}

WebKitWebView* WebEngine::relatedView() const {
    for (const auto& v : views_)
        if (v->webView()) return v->webView();
    return nullptr;
}

WebView* WebEngine::adopt(std::unique_ptr<WebView> view) {
    // A view without a WebKit view is refused and destroyed along with the unique_ptr.
    if (!view || !view->webView()) return nullptr;
    views_.push_back(std::move(view));
    return views_.back().get();
}

bool WebEngine::owns(const WebView* view) const {
    return view && std::any_of(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; });
}

void WebEngine::release(WebView* view) {
    auto it = std::find_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; });
    if (it == views_.end()) return;
    std::unique_ptr<WebView> gone = std::move(*it);
    views_.erase(it);
    // The browser stops loading and drops its game callbacks first, so no callback reaches a
    // released handle.
    gone->silence();
    // Inside a callback the browser is parked in released_; otherwise gone goes out of scope and
    // the browser is destroyed here.
    if (callbackDepth_ > 0) released_.push_back(std::move(gone));
}

int WebEngine::pump(int maxIterations) {
    int worked = 0;
    for (int i = 0; i < maxIterations; ++i) {
        // Stops at the first iteration that has nothing to dispatch; the return value counts only
        // iterations that did work.
        if (!g_main_context_iteration(nullptr, FALSE)) break;
        ++worked;
    }
    // Order matters: events first, then queued text, then quits, which may release browsers, and
    // last the burial, which acts only outside a callback.
    for (const auto& v : views_) v->flushText();
    deliverQuits();
    buryReleased();
    return worked;
}

void WebEngine::deliverQuits() {
    // A quit callback may release any browser, so look each one up again.
    std::vector<WebView*> quitting;
    for (const auto& v : views_)
        if (v->quitPending()) quitting.push_back(v.get());
    for (WebView* v : quitting) {
        // Skips a browser released by an earlier quit callback in this same loop.
        if (!owns(v)) continue;
        // If the callback releases its own browser, the scope keeps that browser in released_
        // until buryReleased runs.
        CallbackScope scope(*this);
        v->deliverQuit();
    }
}

void WebEngine::buryReleased() {
    if (callbackDepth_ == 0) released_.clear();
}

}  // namespace ssoweb
