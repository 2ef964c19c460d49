// The browser engine of the process: the toolkit, one web context with its
// in-memory cookie jar and the three log-in cookies, the settings every
// browser shares, the browsers themselves, and the pump the game's loop
// calls. Browsers released inside their own callbacks are destroyed by the
// pump, after the callback has returned.
#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>
#include <vector>

namespace ssoweb {

class WebView;

class WebEngine {
  public:
    static WebEngine& instance();

    void setSiteName(const char* name) { siteName_ = name ? name : ""; }
    // SSOWEB_OK or an error code of SSOWebApi.h.
    int initialize(const char* authCookie, const char* dataCookie, const char* cpCookie);
    void uninitialize();
    bool initialized() const { return context_ != nullptr; }

    WebKitWebContext* context() const { return context_; }
    WebKitSettings* settings() const { return settings_; }
    // A live browser new ones join, so all share one web process; or none.
    WebKitWebView* relatedView() const;
    const std::string& cookieDomain() const { return cookieDomain_; }
    const std::string& cookieUrl() const { return cookieUrl_; }

    // Takes ownership; null when the browser could not be made.
    WebView* adopt(std::unique_ptr<WebView> view);
    bool owns(const WebView* view) const;
    void release(WebView* view);

    int pump(int maxIterations);

    // Calls into the game go through this, so a browser released meanwhile
    // outlives the call.
    struct CallbackScope {
        explicit CallbackScope(WebEngine& e) : engine(e) { ++engine.callbackDepth_; }
        ~CallbackScope() { --engine.callbackDepth_; }
        WebEngine& engine;
    };

  private:
    WebEngine() = default;
    bool storeCookies(const char* const values[3]);
    void deliverQuits();
    void buryReleased();

    std::string siteName_;
    std::string cookieDomain_;
    std::string cookieUrl_;
    bool toolkitReady_ = false;
    WebKitWebContext* context_ = nullptr;
    WebKitSettings* settings_ = nullptr;
    std::vector<std::unique_ptr<WebView>> views_;
    std::vector<std::unique_ptr<WebView>> released_;
    int callbackDepth_ = 0;
};

}  // namespace ssoweb
