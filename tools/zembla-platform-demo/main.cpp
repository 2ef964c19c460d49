// zembla-platform-demo [--zoom N] [--frames N] [--shot FILE.png]
//
// A desktop with a clock, a round dialog dragged by its background with a
// text box inside (click it, type Korean through the input method), F11 for
// full screen, Esc or the close box to quit. A second start brings the first
// forward. --frames N quits after N seconds (smoke runs on the dummy driver);
// --shot writes the first composed page as a PNG and quits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include <vector>

#include "gfx/CPage.h"
#include "gfx/PagePng.h"
#include "platform/Font.h"
#include "platform/SingleInstance.h"
#include "platform/UiHost.h"

using namespace zembla;

namespace {

// Packs 5-5-5 by dropping the low 3 bits of each channel: red in bits 10-14, green in 5-9, blue in
// 0-4. So rgb(255,0,255) is 0x7C1F.
constexpr uint16_t rgb(int r, int g, int b) {
    return static_cast<uint16_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}

// Full-size background window that paints the clock and key hints, repaints the clock strip on
// each timer tick, and takes the global keys while it has focus.
class Desktop : public Window {
  public:
    Desktop(UiHost& host, Font& font) : host_(host), font_(font) {}
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          rgb(40, 70, 110));
        std::time_t now = std::time(nullptr);
        char text[64];
        std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
        font_.draw(ctx.page, ctx.x(20), ctx.y(20), std::string("시계 ") + text, rgb(255, 255, 255));
        font_.draw(ctx.page, ctx.x(20), ctx.y(44), "F11: 전체 화면   Esc: 끝내기", rgb(200, 220, 255));
    }
    // Only the 300x40 strip holding the clock line is invalidated each second.
    void onTimer(uint32_t) override { invalidate(Rect::ofSize(0, 0, 300, 40)); }
    bool onKeyDown(const KeyEvent& e) override {
        // Every key is reported as handled. Esc quits with code 0; a failed full-screen toggle is
        // only reported and does not quit.
        if (e.key == kKeyEscape) host_.loop().quit(0);
        if (e.key == 0x40000044 /* F11 */ &&
            !host_.presenter().setFullscreen(!host_.presenter().isFullscreen()))
            std::fprintf(stderr, "full screen failed: %s\n", host_.presenter().lastError());
        return true;
    }

  private:
    UiHost& host_;
    Font& font_;
};

// Committed text lives in text_ and the input method's pre-edit string in composing_. The pre-edit
// is drawn after the text in blue, with the caret after both while focused.
class TextBox : public Window {
  public:
    explicit TextBox(Font& font) : font_(font) {}
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          rgb(255, 255, 255));
        ctx.page.rect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                      hasFocus() ? rgb(0, 120, 215) : rgb(120, 120, 120));
        // draw returns the width it advanced, which moves x past each drawn string.
        int x = ctx.x(4) + font_.draw(ctx.page, ctx.x(4), ctx.y(4), text_, 0);
        x += font_.draw(ctx.page, x, ctx.y(4), composing_, rgb(0, 0, 200));
        if (hasFocus()) ctx.page.vline(x, ctx.y(3), font_.lineHeight(), 0);
    }
    void onMouseDown(const MouseEvent&) override { setFocus(); }
    void onFocusChange(bool gained, Window*) override {
        Rect r = screenRect();
        // Gaining focus turns text input on and puts the input rectangle at the box's top-left on
        // screen; losing focus turns it off.
        manager()->setTextInput(gained, Rect::ofSize(r.left + 4, r.top + 4, 2, font_.lineHeight()));
        invalidate();
    }
    void onTextInput(const char* utf8) override {
        // Committed text ends the composition, so the pre-edit string is cleared.
        composing_.clear();
        text_ += utf8;
        invalidate();
    }
    void onTextEditing(const char* utf8, int, int) override {
        composing_ = utf8;
        invalidate();
    }
    bool onKeyDown(const KeyEvent& e) override {
        // Backspace is handled here only when nothing is being composed; in every other case false
        // is returned.
        if (e.key != kKeyBackspace || !composing_.empty()) return false;
        while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
        if (!text_.empty()) text_.pop_back();
        invalidate();
        return true;
    }

  private:
    Font& font_;
    std::string text_, composing_;
};

class RoundDialog : public Window {
  public:
    explicit RoundDialog(Font& font) : font_(font) {}
    // The outline comes from a picture with magenta around a disc, as skinned dialogs do.
    void makeShape() {
        CPage art;
        art.create(rect().width(), rect().height());
        // A 300x300 dialog gives r=150, a disc centred at (150,150) touching all four edges.
        const int r = rect().width() / 2;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                art.pixels()[y * art.pitchPixels() + x] =
                    (x - r) * (x - r) + (y - r) * (y - r) <= r * r ? rgb(250, 230, 160) : rgb(255, 0, 255);
        // Magenta marks the outside of the shape, so the corners around the disc fall outside it.
        setShape(ShapeMask::fromPage(art, rgb(255, 0, 255)));
    }
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          rgb(250, 230, 160));
        font_.draw(ctx.page, ctx.x(70), ctx.y(60), "배경을 끌어 옮기세요", rgb(90, 60, 0));
    }
    // A press on the dialog's own area starts a drag of the whole dialog.
    void onMouseDown(const MouseEvent& e) override { beginDrag(e); }

  private:
    Font& font_;
};

}  // namespace

int main(int argc, char** argv) {
    int zoom = 1, seconds = 0;
    const char* shot = nullptr;
    // Arguments are read in pairs, so a flag also consumes the word after it, and a lone last word
    // is ignored. A non-numeric zoom or frame count becomes 0.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--shot")) shot = argv[i + 1];
        if (!std::strcmp(argv[i], "--zoom")) zoom = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--frames")) seconds = std::atoi(argv[i + 1]);
    }
    SingleInstance instance("platform-demo");
    // A second start asks the running copy to come forward, then exits 0 if that worked and 1 if
    // not.
    if (instance.acquire() == SingleInstance::Outcome::AlreadyRunning) {
        return instance.activateRunning() ? 0 : 1;
    }
    UiHost host;
    if (!host.start({"Zembla platform demo", zoom, true})) {
        std::fprintf(stderr, "cannot start: %s\n", host.lastError());
        return 1;
    }
    std::unique_ptr<Font> font = Font::open("굴림", 14);
    if (!font) {
        std::fprintf(stderr, "no font (install fonts-nanum)\n");
        return 1;
    }
    // When another start signals, the window is raised.
    instance.listen(host.loop(), [&] { host.presenter().raise(); });

    Desktop desktop(host, *font);
    // The desktop is created first and the dialog over it. The text box is a child of the dialog,
    // placed at (50,130) in the dialog.
    desktop.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768));
    desktop.setTimer(1, 1000);
    // The desktop starts with focus, so Esc and F11 work before the box is clicked.
    desktop.setFocus();
    RoundDialog dialog(*font);
    dialog.create(host.windows().desktop(), Rect::ofSize(300, 200, 300, 300));
    // makeShape sizes its picture from rect(), so it must run after create.
    dialog.makeShape();
    TextBox box(*font);
    box.create(dialog, Rect::ofSize(50, 130, 200, 24));

    // A hidden, zero-size window whose one-shot timer quits the loop. It is created only when
    // --frames is positive.
    struct Quitter : Window {
        EventLoop* loop;
        void onTimer(uint32_t) override { loop->quit(0); }
    } quitter;
    if (seconds > 0) {
        quitter.loop = &host.loop();
        quitter.create(host.windows().desktop(), Rect{}, false);
        quitter.setTimer(1, static_cast<uint32_t>(seconds) * 1000);
    }
    host.presenter().show(true);
    if (shot) {
        // drain processes the pending events once, so the first page is composed before it is
        // saved. The loop is never run, and a failed PNG write gives exit code 1.
        host.loop().drain();
        return writePagePng(host.page(), shot) ? 0 : 1;
    }
    // run returns the code passed to quit.
    return host.loop().run();
}
