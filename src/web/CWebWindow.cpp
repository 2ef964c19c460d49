/*
 * Hosts one browser of the web component in a child window and keeps a copy of its picture in an
 * RGB555 page. open creates the window, the page and the browser, registers the static callbacks
 * with this as their user pointer, and starts the pump timer. releaseBrowser undoes the browser
 * part and is reached from both close and onDestroy. The damage callback marks the copy stale, and
 * onPaint fetches pixels only then. Input handlers reach the browser only while one exists.
 */
#include "web/CWebWindow.h"

#include <algorithm>

#include "platform/WindowManager.h"
#include "web/SsoWebLibrary.h"
#include "web/WebKeyMap.h"

namespace zembla {

namespace {

SsoWebLibrary& module() {
    return SsoWebLibrary::instance();
}

// All three 5-bit channels set, which is white in the RGB555 page.
constexpr uint16_t kWhite555 = 0x7FFF;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

CWebWindow::~CWebWindow() {
    destroy();
}

bool CWebWindow::isNavigable(std::string_view address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://") ||
           address == "about:blank";
}

bool CWebWindow::open(Window& parent, const Rect& rect, int controlId, bool visible) {
    if (!create(parent, rect, visible, controlId)) return false;
    // Even an empty rect gets a 1x1 page, which stays white until the browser's first picture.
    pixels_.create(std::max(1, rect.width()), std::max(1, rect.height()));
    pixels_.fillRect(0, 0, pixels_.width() - 1, pixels_.height() - 1, kWhite555);
    const SSOWebRect area{rect.left, rect.top, rect.right, rect.bottom};
    const SSOWebHost host{this, &CWebWindow::damaged};
    // On failure the window and its white page stay with no browser, so every forwarder below does
    // nothing.
    if (module().create(area, parent.handle(), controlId, host, &browser_) != SSOWEB_OK) {
        browser_ = nullptr;
        return false;
    }
    module().setBeforeNavigate(browser_, &CWebWindow::beforeNavigate, this);
    module().setQuit(browser_, &CWebWindow::quit, this);
    setTimer(kPumpTimer, SsoWebLibrary::kPumpIntervalMs);
    return true;
}

void CWebWindow::close() {
    releaseBrowser();
    destroy();
}

void CWebWindow::onDestroy() {
    releaseBrowser();
}

// Clearing browser_ makes a second call return at once, so close followed by onDestroy releases
// once.
void CWebWindow::releaseBrowser() {
    if (!browser_) return;
    killTimer(kPumpTimer);
    module().release(browser_);
    browser_ = nullptr;
}

bool CWebWindow::navigate(std::string_view address) {
    if (!browser_ || !isNavigable(address)) return false;
    // Copied to get the terminating NUL that the C entry point needs.
    const std::string text(address);
    return module().navigate(browser_, text.c_str()) == SSOWEB_OK;
}

bool CWebWindow::setHideBorder(bool hide) {
    return browser_ && module().setHideBorder(browser_, hide) == SSOWEB_OK;
}

bool CWebWindow::execJavascript(const std::string& script) {
    return browser_ && module().execJavascript(browser_, script.c_str()) == SSOWEB_OK;
}

int CWebWindow::userNavigatedCount() const {
    return browser_ ? module().getUserNavigatedCount(browser_) : -1;
}

void CWebWindow::resetUserNavigatedCount() {
    if (browser_) module().resetUserNavigatedCount(browser_);
}

void CWebWindow::setUserNavigatedCount(int count) {
    if (browser_) module().setUserNavigatedCount(browser_, count);
}

// --- What the component tells us -------------------------------------------------

void CWebWindow::damaged(void* user, SSOWEB_HANDLE, const SSOWebRect* area) {
    auto* self = static_cast<CWebWindow*>(user);
    self->stale_ = true;
    if (area) self->invalidate(Rect{area->left, area->top, area->right, area->bottom});
}

// Returns 1, stopping the navigation, when the handler says so. Without a handler every address is
// allowed, and a null address reaches the handler as "".
int CWebWindow::beforeNavigate(void* user, SSOWEB_HANDLE, const char* address) {
    auto* self = static_cast<CWebWindow*>(user);
    return self->beforeNavigate_ && self->beforeNavigate_(address ? address : "") ? 1 : 0;
}

void CWebWindow::quit(void* user, SSOWEB_HANDLE) {
    auto* self = static_cast<CWebWindow*>(user);
    // The handler may close this control: take it out first.
    QuitHandler handler = self->onQuit_;
    if (handler) handler();
}

// Each control's timer calls pumpFrame, which skips pumps that come too close together.
void CWebWindow::onTimer(uint32_t id) {
    if (id == kPumpTimer) module().pumpFrame();
}

// --- Drawing ---------------------------------------------------------------------

void CWebWindow::onPaint(PaintContext& ctx) {
    // Pixels are fetched only after damage or a resize; any other repaint blits the last copy.
    if (stale_ && browser_ && pixels_.hasPixels()) {
        module().getPixels(browser_, SSOWEB_PIXELS_RGB555, pixels_.pixels(), pixels_.pitchBytes(),
                           pixels_.width(), pixels_.height());
        stale_ = false;
    }
    if (pixels_.hasPixels()) ctx.page.blitPage(ctx.bounds.left, ctx.bounds.top, pixels_);
}

void CWebWindow::onMoved() {
    const Rect r = rect();
    // An empty rect keeps the old page. A move without a size change only repaints.
    if (r.width() <= 0 || r.height() <= 0) return;
    if (r.width() != pixels_.width() || r.height() != pixels_.height()) {
        pixels_.create(r.width(), r.height());
        pixels_.fillRect(0, 0, r.width() - 1, r.height() - 1, kWhite555);
        if (browser_) module().setSize(browser_, r.width(), r.height());
        stale_ = true;
    }
    invalidate();
}

// --- Input -----------------------------------------------------------------------

void CWebWindow::forwardMouse(int kind, const MouseEvent& e, int clicks) {
    if (!browser_) return;
    module().mouse(browser_, kind, e.pos.x, e.pos.y, e.button, clicks, e.buttons, webModifiers(e.mods));
}

void CWebWindow::onMouseDown(const MouseEvent& e) {
    if (!hasFocus()) setFocus();
    setCapture();
    forwardMouse(SSOWEB_MOUSE_DOWN, e, 1);
}

void CWebWindow::onDoubleClick(const MouseEvent& e) {
    // Sent as a press with clicks 2, without the focus step of a single press.
    setCapture();
    forwardMouse(SSOWEB_MOUSE_DOWN, e, 2);
}

void CWebWindow::onMouseUp(const MouseEvent& e) {
    if (hasCapture()) releaseCapture();
    forwardMouse(SSOWEB_MOUSE_UP, e, 1);
}

void CWebWindow::onMouseMove(const MouseEvent& e) {
    forwardMouse(SSOWEB_MOUSE_MOVE, e, 0);
}

void CWebWindow::onMouseLeave() {
    // Reports the leave at -1, -1 with no buttons or modifiers.
    if (browser_) module().mouse(browser_, SSOWEB_MOUSE_LEAVE, -1, -1, 0, 0, 0, 0);
}

void CWebWindow::onMouseWheel(const MouseEvent& e) {
    if (browser_) module().wheel(browser_, e.pos.x, e.pos.y, e.wheelX, e.wheelY, webModifiers(e.mods));
}

// Returns false for keys not sent to the page: without a browser, for Alt+F4, or when webKeysym
// maps the key to 0.
bool CWebWindow::forwardKey(bool down, const KeyEvent& e) {
    if (!browser_) return false;
    // Alt+F4 is the main window's close request, never the page's.
    if ((e.mods & kModAlt) && e.key == kKeyF4) return false;
    const uint32_t keysym = webKeysym(e.key);
    if (!keysym) return false;
    module().key(browser_, down, keysym, webModifiers(e.mods));
    return true;
}

bool CWebWindow::onKeyDown(const KeyEvent& e) {
    return forwardKey(true, e);
}

bool CWebWindow::onKeyUp(const KeyEvent& e) {
    return forwardKey(false, e);
}

void CWebWindow::onTextInput(const char* utf8) {
    if (browser_ && utf8) module().textInput(browser_, utf8);
}

void CWebWindow::onTextEditing(const char* utf8, int, int) {
    // Unlike onTextInput, a null composition is still sent, as an empty string.
    if (browser_) module().textEditing(browser_, utf8 ? utf8 : "");
}

void CWebWindow::onFocusChange(bool gained, Window*) {
    if (browser_) module().focus(browser_, gained);
    // Runs even without a browser, so the input method's state follows focus in an empty control.
    if (WindowManager* windows = manager()) {
        // The page has its own caret; the input method's window goes by our corner.
        const Rect where = screenRect();
        windows->setTextInput(gained, Rect::ofSize(where.left, where.top, 1, 16));
    }
}

}  // namespace zembla
