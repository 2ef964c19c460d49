// What the web tests share in their one process: the UI host (composing into
// its page, no window), the loopback server and the started web component,
// and a dialog of ours that holds the web windows.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/UiHost.h"
#include "web/CWebWindow.h"
#include "web/SsoWebLibrary.h"
#include "web/WebTestServer.h"

namespace zembla::test {

inline constexpr uint16_t kBlue = 0x001F;  // the dialog around the web window
inline constexpr const char* kAuth = "id=webtester&nick=Tester";
inline constexpr const char* kData = "data-7f3a";
inline constexpr const char* kCp = "cp-42";

// A plain dialog page of ours: one colour.
class PlainDialog : public Window {
  public:
    explicit PlainDialog(uint16_t colour) : colour_(colour) {}
    ~PlainDialog() override { destroy(); }
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          colour_);
    }

  private:
    uint16_t colour_;
};

class WebShared {
  public:
    static WebShared& get() {
        static WebShared shared;
        return shared;
    }
    UiHost host;
    WebTestServer server;
    bool started = false;

    // Starts the real component (again, after a failure test shut it down).
    bool start() {
        setenv(SsoWebLibrary::kModuleVariable, ZEMBLA_SSOWEB_BUILT, 1);
        setenv("ZEMBLA_SSOWEB_COOKIE_URL", server.url("/").c_str(), 1);
        started = SsoWebLibrary::instance().startUp(host.loop(), host.windows().desktop().handle(), "", kAuth,
                                                    kData, kCp);
        return started;
    }

  private:
    WebShared() { host.start({.openWindow = false}); }
};

class WebTest : public ::testing::Test {
  protected:
    static constexpr Rect kDialog = Rect{100, 80, 700, 580};
    static constexpr Rect kWeb = Rect{50, 60, 500, 460};  // 450 x 400 in the dialog

    void SetUp() override {
        ASSERT_TRUE(WebShared::get().start()) << "the web component did not start (is there a display?)";
        dialog_ = std::make_unique<PlainDialog>(kBlue);
        ASSERT_TRUE(dialog_->create(windows().desktop(), kDialog));
        web_ = std::make_unique<CWebWindow>();
        ASSERT_TRUE(web_->open(*dialog_, kWeb, 3321));
        web_->setHideBorder(true);
    }
    void TearDown() override {
        web_.reset();
        dialog_.reset();
    }

    static UiHost& host() { return WebShared::get().host; }
    static WindowManager& windows() { return host().windows(); }
    static WebTestServer& server() { return WebShared::get().server; }

    // Runs our loop (the web windows pump the engine from it) until cond
    // holds or the time is up.
    static bool pumpUntil(const std::function<bool()>& cond, int timeoutMs = 15000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > end) return false;
            host().loop().pumpOnce(5);
            host().paintNow();
        }
        return true;
    }
    // A pixel of the composed page, at a point of the web window.
    static uint16_t webPixel(int x, int y) {
        return host().page().pixel(kDialog.left + kWeb.left + x, kDialog.top + kWeb.top + y);
    }
    static bool showsColour(uint16_t colour) {
        return webPixel(kWeb.width() / 2, kWeb.height() / 2) == colour;
    }
    // The page at path (with its query) shows in the web window.
    static bool showsPage(const std::string& path) { return showsColour(server().colour(path)); }
    // Navigates to path and waits until the server saw the request and the
    // page's own colour shows.
    bool loadAndWait(const std::string& path) {
        const std::string target = path.substr(0, path.find('?'));
        const size_t before = server().count(target);
        return web_->navigate(server().url(path)) &&
               pumpUntil([&] { return server().count(target) > before && showsPage(path); });
    }
    // A left click at a point of the web window, through our window manager.
    static void click(int x, int y) {
        const Point at{kDialog.left + kWeb.left + x, kDialog.top + kWeb.top + y};
        windows().mouseMove(at, 0);
        windows().mouseButton(at, kButtonLeft, true);
        windows().mouseButton(at, kButtonLeft, false);
    }

    std::unique_ptr<PlainDialog> dialog_;
    std::unique_ptr<CWebWindow> web_;
};

}  // namespace zembla::test
