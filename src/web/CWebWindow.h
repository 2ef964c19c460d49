// The web-window control: a child window of ours at a rectangle in a parent
// dialog that shows one browser of the portal's web component. It draws the
// browser's pixels when the component reports damage, forwards mouse,
// wheel, keys, the input method's text and focus to it, and pumps the
// component's engine from a window timer while it exists. Show, hide and
// move are our window's own.
//
// The client only sends a browser to http and https addresses ("about:blank"
// too, which every new browser shows first). The page may go anywhere it
// likes; the before-navigate handler sees each address first and may stop
// it. A page that opens a new window gets it inside this control.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "SSOWebApi.h"
#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla {

class CWebWindow : public Window {
  public:
    // Returns true to stop the navigation.
    using BeforeNavigateHandler = std::function<bool(std::string_view address)>;
    using QuitHandler = std::function<void()>;

    static constexpr uint32_t kPumpTimer = 0x5350;

    CWebWindow() = default;
    ~CWebWindow() override;

    // Creates our window under parent at rect (parent coordinates) and a
    // browser in it showing "about:blank". False when the browser cannot be
    // made: the window then stays, empty (white).
    bool open(Window& parent, const Rect& rect, int controlId, bool visible = true);
    // Releases the browser and destroys the window.
    void close();
    bool hasBrowser() const { return browser_ != nullptr; }
    SSOWEB_HANDLE browser() const { return browser_; }

    // False for an address that is not http, https or "about:blank", or without a browser.
    bool navigate(std::string_view address);
    bool setHideBorder(bool hide);
    bool execJavascript(const std::string& script);
    // The shop's reload: "self.location.href = self.location.href".
    bool reload() { return execJavascript("self.location.href = self.location.href"); }

    int userNavigatedCount() const;  // -1 without a browser
    void resetUserNavigatedCount();
    void setUserNavigatedCount(int count);

    void setBeforeNavigate(BeforeNavigateHandler handler) { beforeNavigate_ = std::move(handler); }
    // Runs from the component's pump; the handler may close this control.
    void setOnQuit(QuitHandler handler) { onQuit_ = std::move(handler); }

    static bool isNavigable(std::string_view address);

    void onPaint(PaintContext& ctx) override;
    void onDestroy() override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseLeave() override;
    void onMouseWheel(const MouseEvent& e) override;
    void onDoubleClick(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    bool onKeyUp(const KeyEvent& e) override;
    void onTextInput(const char* utf8) override;
    void onTextEditing(const char* utf8, int cursor, int selectionLength) override;
    void onFocusChange(bool gained, Window* other) override;
    void onMoved() override;
    void onTimer(uint32_t id) override;

  private:
    void releaseBrowser();
    void forwardMouse(int kind, const MouseEvent& e, int clicks);
    bool forwardKey(bool down, const KeyEvent& e);

    static void damaged(void* user, SSOWEB_HANDLE view, const SSOWebRect* area);
    static int beforeNavigate(void* user, SSOWEB_HANDLE view, const char* address);
    static void quit(void* user, SSOWEB_HANDLE view);

    SSOWEB_HANDLE browser_ = nullptr;
    CPage pixels_;  // the browser's picture, refreshed when damaged
    bool stale_ = true;
    BeforeNavigateHandler beforeNavigate_;
    QuitHandler onQuit_;
};

}  // namespace zembla
