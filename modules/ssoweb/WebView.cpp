/*
 * Wraps one WebKit view in a GTK offscreen window, renders it into a cairo image the game copies
 * out, and turns the view's signals into the game's callbacks. decideNavigation consults the
 * before-navigate callback and counts link and form navigations. A request for a new window opens
 * in this same view, after the old page's cookies are carried over to the cookie address.
 * window.close() and the close signal only raise quitPending_, which the engine's pump turns into
 * the quit callback. silence() cuts every tie to the game and leaves handlers that refuse dialogs,
 * menus, file choosers and printing.
 */
#include "WebView.h"

#include <algorithm>
#include <cstring>

#include "ImeContext.h"
#include "PixelConvert.h"
#include "ScriptText.h"
#include "WebEngine.h"

namespace ssoweb {

namespace {

// Must match the handler name used in kQuitScript and the signal detail connected in the
// constructor.
constexpr const char* kQuitChannel = "ssowebQuit";

// Runs before the page's own scripts, in the top frame: window.close() tells
// the game instead of depending on the page's history.
constexpr const char* kQuitScript =
    "(function () {"
    "  var post = function () {"
    "    try { window.webkit.messageHandlers.ssowebQuit.postMessage(''); } catch (e) {}"
    "  };"
    "  try { Object.defineProperty(window, 'close', {value: post, writable: false, configurable: false}); }"
    "  catch (e) { window.close = post; }"
    "})();";

// Strips only spaces, not tabs or other whitespace, from both ends.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

bool WebView::allowedAddress(const char* a) {
    return a && (g_ascii_strncasecmp(a, "http://", 7) == 0 || g_ascii_strncasecmp(a, "https://", 8) == 0 ||
                 std::strcmp(a, "about:blank") == 0);
}

WebView::WebView(WebEngine& engine, int width, int height, const SSOWebHost* host)
    : engine_(engine), width_(std::max(1, width)), height_(std::max(1, height)) {
    // The host callbacks are copied; with a null host they stay empty and no damage is reported.
    if (host) host_ = *host;
    content_ = webkit_user_content_manager_new();
    WebKitUserScript* script =
        webkit_user_script_new(kQuitScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler(content_, kQuitChannel);
    g_signal_connect(content_, "script-message-received::ssowebQuit", G_CALLBACK(onQuitMessage), this);

    // With a live browser, the new view joins it through related-view and shares its context and
    // web process; otherwise it names the context directly.
    WebKitWebView* related = engine.relatedView();
    GObject* made =
        related ? G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "settings",
                                        engine.settings(), "user-content-manager", content_, nullptr))
                : G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", engine.context(), "settings",
                                        engine.settings(), "user-content-manager", content_, nullptr));
    // On failure view_ stays null, and the engine's adopt refuses this object.
    if (!made) return;
    view_ = WEBKIT_WEB_VIEW(made);
    ime_ = imeContextNew();
    webkit_web_view_set_input_method_context(view_, ime_);
    cancel_ = g_cancellable_new();

    // The offscreen window gives the view a widget tree to draw into without showing anything;
    // copyPixels reads its surface.
    window_ = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    resizeView();
    gtk_widget_show_all(window_);
    // Focus goes to the view so that key events sent to the window reach the page.
    gtk_widget_grab_focus(GTK_WIDGET(view_));

    g_signal_connect(window_, "damage-event", G_CALLBACK(onDamage), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(view_, "create", G_CALLBACK(onCreate), this);
    g_signal_connect(view_, "close", G_CALLBACK(onClose), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), this);
    g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
    g_signal_connect(view_, "show-option-menu", G_CALLBACK(onOptionMenu), this);
    g_signal_connect(view_, "run-file-chooser", G_CALLBACK(onFileChooser), this);
    g_signal_connect(view_, "print", G_CALLBACK(onPrint), this);
    // The view starts on about:blank, so there is a loaded page before the first navigate.
    webkit_web_view_load_uri(view_, "about:blank");
}

WebView::~WebView() {
    silence();
    if (window_) gtk_widget_destroy(window_);  // the view goes with it
    if (painter_) cairo_destroy(painter_);
    if (image_) cairo_surface_destroy(image_);
    if (ime_) g_object_unref(ime_);
    if (cancel_) g_object_unref(cancel_);
    if (content_) {
        webkit_user_content_manager_unregister_script_message_handler(content_, kQuitChannel);
        g_object_unref(content_);
    }
}

void WebView::silence() {
    // Cancelling makes a pending cookie read finish with G_IO_ERROR_CANCELLED, which cookiesRead
    // takes as the sign that this object is gone.
    if (cancel_) g_cancellable_cancel(cancel_);
    if (window_) g_signal_handlers_disconnect_by_data(window_, this);
    if (view_) {
        // Removes every handler carrying this pointer; the handlers connected next carry null, so
        // a later disconnect by data leaves them in place, and none of them uses its data.
        g_signal_handlers_disconnect_by_data(view_, this);
        // Menus and dialogs are handled even after release, so none opens a window.
        g_signal_connect(view_, "script-dialog", G_CALLBACK(onScriptDialog), nullptr);
        g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), nullptr);
        g_signal_connect(view_, "show-option-menu", G_CALLBACK(onOptionMenu), nullptr);
        g_signal_connect(view_, "run-file-chooser", G_CALLBACK(onFileChooser), nullptr);
        g_signal_connect(view_, "print", G_CALLBACK(onPrint), nullptr);
        webkit_web_view_stop_loading(view_);
    }
    if (content_) g_signal_handlers_disconnect_by_data(content_, this);
    // The game's callbacks and any pending quit are dropped, so nothing reaches the game for this
    // handle after release.
    host_ = {};
    beforeNavigate_ = nullptr;
    quit_ = nullptr;
    quitPending_ = false;
}

void WebView::navigate(const char* address) {
    // An explicit navigation cancels any half-done cookie hand-over, so loadFinished will not go
    // on to a stale new-window target.
    onCookiePage_ = false;
    newWindowTarget_.clear();
    webkit_web_view_load_uri(view_, address);
}

void WebView::setHideBorder(bool hide) {
    // An unchanged setting causes no resize and no damage report.
    if (hide == hideBorder_) return;
    hideBorder_ = hide;
    resizeView();
}

void WebView::setSize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width, height_ = height;
    resizeView();
}

void WebView::resizeView() {
    // The view fills the area inside the border on each side: 300 x 200 with a border of 2 gives a
    // 296 x 196 view.
    const int w = std::max(1, width_ - 2 * border()), h = std::max(1, height_ - 2 * border());
    gtk_widget_set_size_request(GTK_WIDGET(view_), w, h);
    gtk_window_resize(GTK_WINDOW(window_), w, h);
    // The image is recreated only when the view's size changes; the old picture is then lost and
    // the new image starts white.
    if (!image_ || cairo_image_surface_get_width(image_) != w ||
        cairo_image_surface_get_height(image_) != h) {
        if (painter_) cairo_destroy(painter_);
        if (image_) cairo_surface_destroy(image_);
        image_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        painter_ = cairo_create(image_);
        // SOURCE replaces pixels instead of blending, so each copy of the engine's surface
        // overwrites the image outright, alpha included.
        cairo_set_operator(painter_, CAIRO_OPERATOR_SOURCE);
        // White until the engine has drawn: an empty page.
        cairo_set_source_rgb(painter_, 1, 1, 1);
        cairo_paint(painter_);
    }
    // The whole area, border included, is reported as changed, so the game copies all of it again.
    reportDamage(0, 0, width_, height_);
}

void WebView::execScript(const char* script) {
    // Nothing is returned: neither the script's result nor any error reaches the caller.
    webkit_web_view_evaluate_javascript(view_, script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void WebView::reportDamage(int x, int y, int w, int h) {
    if (!host_.damaged) return;
    // Converts x, y, width and height to left, top, right and bottom.
    SSOWebRect area{x, y, x + w, y + h};
    WebEngine::CallbackScope scope(engine_);
    host_.damaged(host_.user, reinterpret_cast<SSOWEB_HANDLE>(this), &area);
}

void WebView::deliverQuit() {
    // The flag is cleared before the callback runs, so a close raised during the callback queues
    // another quit.
    quitPending_ = false;
    if (quit_) quit_(quitUser_, reinterpret_cast<SSOWEB_HANDLE>(this));
}

int WebView::copyPixels(int format, void* dest, int pitchBytes, int width, int height) {
    // Any format other than RGB555 is sized at 4 bytes per pixel here; unknown formats are refused
    // by the next check.
    const int bytesPerPixel = format == SSOWEB_PIXELS_RGB555 ? 2 : 4;
    // For example, width 100 in RGB555 needs a pitch of at least 200 bytes.
    if (!dest || width <= 0 || height <= 0 || pitchBytes < width * bytesPerPixel)
        return SSOWEB_E_INVALID_PARAM;
    if (format != SSOWEB_PIXELS_RGB555 && format != SSOWEB_PIXELS_BGRA32) return SSOWEB_E_INVALID_PARAM;
    // The window's current surface is painted into the kept image; when there is none, the last
    // picture, or the initial white, is copied instead.
    if (cairo_surface_t* drawn = gtk_offscreen_window_get_surface(GTK_OFFSCREEN_WINDOW(window_))) {
        cairo_set_source_surface(painter_, drawn, 0, 0);
        cairo_paint(painter_);
    }
    // Flushing makes cairo finish its drawing before the raw data is read.
    cairo_surface_flush(image_);
    // The target is clipped to the smaller of the caller's size and the view's size, so any extra
    // area in a larger buffer is left untouched.
    const PixelTarget target{format == SSOWEB_PIXELS_RGB555 ? PixelFormat::Rgb555 : PixelFormat::Bgra32,
                             static_cast<uint8_t*>(dest), pitchBytes, std::min(width, width_),
                             std::min(height, height_)};
    // The page goes border() pixels in from the top-left, leaving room for the frame.
    copyArgb(target, border(), border(), cairo_image_surface_get_data(image_),
             cairo_image_surface_get_stride(image_), cairo_image_surface_get_width(image_),
             cairo_image_surface_get_height(image_));
    if (border() > 0) drawBorder(target, width_, height_, border());
    return SSOWEB_OK;
}

// --- Navigation -------------------------------------------------------------------

bool WebView::decideNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
    // By type: the engine calls our own scripted navigations user gestures too.
    const bool byUser =
        type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED || type == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED;
    // A new-window request never opens a window: it is refused and its address loaded in this
    // view, without asking the before-navigate callback.
    if (newWindow) {
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        openInPlace(address, byUser);
        return true;
    }
    int stop = 0;
    if (beforeNavigate_) {
        WebEngine::CallbackScope scope(engine_);
        // A non-zero return blocks the navigation; a null address is passed as an empty text.
        stop = beforeNavigate_(beforeNavigateUser_, reinterpret_cast<SSOWEB_HANDLE>(this),
                               address ? address : "");
    }
    if (stop) {
        webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
        return true;
    }
    // A user navigation is counted only when it actually proceeds.
    if (byUser) ++userNavigations_;
    webkit_policy_decision_use(WEBKIT_POLICY_DECISION(decision));
    // Returning true tells WebKit the decision was made here.
    return true;
}

void WebView::openInPlace(const char* address, bool byUser) {
    // Addresses other than http, https and about:blank are dropped and not counted.
    if (!allowedAddress(address)) return;
    if (byUser) ++userNavigations_;
    newWindowTarget_ = address;
    // The old page's cookies are read first, and the target is loaded from cookiesRead; cancel_
    // lets silence() stop the read.
    webkit_web_view_evaluate_javascript(view_, "document.cookie", -1, nullptr, nullptr, cancel_, cookiesRead,
                                        this);
}

void WebView::cookiesRead(GObject* source, GAsyncResult* result, gpointer self) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (!value && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        g_error_free(error);
        return;  // released: self is gone
    }
    g_clear_error(&error);
    auto* view = static_cast<WebView*>(self);
    view->copiedCookies_.clear();
    if (value && jsc_value_is_string(value)) {
        char* text = jsc_value_to_string(value);
        view->copiedCookies_ = text;
        g_free(text);
    }
    if (value) g_object_unref(value);
    // With no cookies to carry, this goes straight to the target through navigate, which also
    // resets the hand-over state.
    if (view->copiedCookies_.empty()) {
        std::string target = std::move(view->newWindowTarget_);
        view->navigate(target.c_str());
        return;
    }
    // Otherwise the cookie address is loaded first, and loadFinished continues with
    // giveCookiesThenGo once that page is done.
    view->onCookiePage_ = true;
    webkit_web_view_load_uri(view->view_, view->engine_.cookieUrl().c_str());
}

void WebView::giveCookiesThenGo() {
    // Every cookie of the old page, on the cookie domain.
    std::string script;
    std::string_view rest = copiedCookies_;
    const std::string suffix = ";domain=" + engine_.cookieDomain() + ";path=/;";
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        std::string_view one = trim(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        // Empty pieces, such as the one after a trailing ';', are skipped.
        if (one.empty()) continue;
        script += "document.cookie = ";
        appendScriptString(script, std::string(one) + suffix);
        script += ";\n";
    }
    copiedCookies_.clear();
    onCookiePage_ = false;
    std::string target = std::move(newWindowTarget_);
    newWindowTarget_.clear();
    // The script is started on the cookie page before the load of the target is requested.
    if (!script.empty()) execScript(script.c_str());
    webkit_web_view_load_uri(view_, target.c_str());
}

void WebView::loadFinished() {
    // Only a finished load of the cookie page with a target waiting continues the hand-over; any
    // other finished load does nothing here.
    if (onCookiePage_ && !newWindowTarget_.empty()) giveCookiesThenGo();
}

// --- Signals ---------------------------------------------------------------------

gboolean WebView::onDamage(GtkWidget*, GdkEvent* event, gpointer self) {
    auto* view = static_cast<WebView*>(self);
    const GdkRectangle& a = event->expose.area;
    // Offset by border(), because the view sits inside the frame in the game's picture.
    view->reportDamage(a.x + view->border(), a.y + view->border(), a.width, a.height);
    // FALSE lets other handlers of the event run as well.
    return FALSE;
}

gboolean WebView::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* d, WebKitPolicyDecisionType t,
                                 gpointer self) {
    auto* view = static_cast<WebView*>(self);
    if (t == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
        return view->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(d), false);
    if (t == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
        return view->decideNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(d), true);
    // Other decisions, such as responses, get WebKit's default handling.
    return FALSE;
}

GtkWidget* WebView::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    auto* view = static_cast<WebView*>(self);
    const WebKitNavigationType type = webkit_navigation_action_get_navigation_type(action);
    view->openInPlace(
        webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
        type == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED || type == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED);
    // Returning null refuses the new view; the address opens in this one instead.
    return nullptr;  // no window of its own
}

void WebView::onClose(WebKitWebView*, gpointer self) {
    // This only sets a flag; the quit callback runs later from the pump, outside WebKit's signal.
    static_cast<WebView*>(self)->quitPending_ = true;
}

void WebView::onQuitMessage(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer self) {
    static_cast<WebView*>(self)->quitPending_ = true;
}

void WebView::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) static_cast<WebView*>(self)->loadFinished();
}

gboolean WebView::onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
    // Nothing is confirmed that the user has not seen: confirm and prompt
    // answer "cancel", an alert is dismissed; leaving a page is allowed.
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
        case WEBKIT_SCRIPT_DIALOG_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
            break;
        case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
            webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
            break;
        default:
            break;
    }
    // TRUE marks the dialog as handled, so no dialog window is shown.
    return TRUE;
}

gboolean WebView::onContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                                gpointer) {
    // TRUE suppresses the context menu entirely.
    return TRUE;
}

gboolean WebView::onOptionMenu(WebKitWebView*, WebKitOptionMenu* menu, GdkEvent*, GdkRectangle*, gpointer) {
    // No pop-up window: the choice stays; the arrow keys change it.
    webkit_option_menu_close(menu);
    return TRUE;
}

gboolean WebView::onFileChooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
    // The request is cancelled, so the page receives no file.
    webkit_file_chooser_request_cancel(request);
    return TRUE;
}

gboolean WebView::onPrint(WebKitWebView*, WebKitPrintOperation*, gpointer) {
    // TRUE marks printing as handled, so nothing is printed.
    return TRUE;
}

}  // namespace ssoweb
