// One browser: a WebKit view in an off-screen toplevel of its own, sized to
// the game's control less the border. It renders on its own; the game asks
// for the pixels when damage is reported and forwards its input here.
//
// What the portal's pages rely on: the before-navigate hook sees every
// address the browser or its frames go to and may stop it; navigations the
// user caused are counted; a page's window.close() (wrapped by a script run
// before the page's own) reaches the quit hook; a page that opens a window
// gets it inside this browser, after the old page's cookies were given to
// the cookie domain; script dialogs, menus and file choosers never open
// windows of their own.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "SSOWebApi.h"

namespace ssoweb {

class WebEngine;

class WebView {
  public:
    WebView(WebEngine& engine, int width, int height, const SSOWebHost* host);
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // http, https (any case) or "about:blank": what a browser is sent to.
    static bool allowedAddress(const char* address);

    // Null when the browser could not be made.
    WebKitWebView* webView() const { return view_; }
    // No more hooks or damage: the game has released the browser.
    void silence();

    void navigate(const char* address);
    void setHideBorder(bool hide);
    void setSize(int width, int height);
    void execScript(const char* script);

    int userNavigations() const { return userNavigations_; }
    void setUserNavigations(int count) { userNavigations_ = count; }
    void setBeforeNavigate(SSOWebBeforeNavigateFn fn, void* user) {
        beforeNavigate_ = fn, beforeNavigateUser_ = user;
    }
    void setQuit(SSOWebQuitFn fn, void* user) { quit_ = fn, quitUser_ = user; }
    bool quitPending() const { return quitPending_; }
    void deliverQuit();

    int copyPixels(int format, void* dest, int pitchBytes, int width, int height);

    // Input, in browser coordinates (WebViewInput.cpp).
    void mouse(int kind, int x, int y, int button, int clicks, uint32_t buttons, uint32_t mods);
    void wheel(int x, int y, int dx, int dy, uint32_t mods);
    void key(bool down, uint32_t keysym, uint32_t mods);
    void textInput(const char* utf8);
    void textEditing(const char* utf8);
    void focus(bool focused);
    // Committed text still waiting for the engine to listen (the pump calls this).
    void flushText();

  private:
    int border() const { return hideBorder_ ? 0 : kBorder; }
    void resizeView();
    void reportDamage(int x, int y, int w, int h);
    bool decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
    void openInPlace(const char* address, bool byUser);
    void giveCookiesThenGo();
    void loadFinished();

    static gboolean onDamage(GtkWidget*, GdkEvent* event, gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType t,
                                   gpointer self);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static void onClose(WebKitWebView*, gpointer self);
    static void onQuitMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self);
    static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer);
    static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                  gpointer);
    static gboolean onOptionMenu(WebKitWebView*, WebKitOptionMenu* menu, GdkEvent*, GdkRectangle*, gpointer);
    static gboolean onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer);
    static gboolean onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer);
    static void cookiesRead(GObject* source, GAsyncResult* result, gpointer self);

    static constexpr int kBorder = 2;

    WebEngine& engine_;
    SSOWebHost host_{};
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    WebKitInputMethodContext* ime_ = nullptr;
    GCancellable* cancel_ = nullptr;
    cairo_surface_t* image_ = nullptr;  // the view's picture, reused every copy
    cairo_t* painter_ = nullptr;
    int width_ = 0, height_ = 0;
    bool hideBorder_ = false;

    SSOWebBeforeNavigateFn beforeNavigate_ = nullptr;
    void* beforeNavigateUser_ = nullptr;
    SSOWebQuitFn quit_ = nullptr;
    void* quitUser_ = nullptr;
    bool quitPending_ = false;
    int userNavigations_ = 0;

    // A window the page opened: the cookie page first, then the target.
    std::string newWindowTarget_;
    std::string copiedCookies_;
    bool onCookiePage_ = false;

    static constexpr gint64 kTextWaitUs = 400 * 1000;
    std::string pendingText_;
    gint64 pendingSinceUs_ = 0;
};

}  // namespace ssoweb
