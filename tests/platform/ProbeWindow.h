// A window for tests: fills itself with one colour and writes down what it hears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gfx/CPage.h"
#include "platform/Window.h"

namespace zembla::test {

// Each handler records the call as "name:kind detail" in events, so tests can compare the order of
// calls across several windows by name; timer ids, message ids and wparams go to their own lists.
class ProbeWindow : public Window {
  public:
    explicit ProbeWindow(uint16_t colour = 0, std::string name = {})
        : colour(colour), name(std::move(name)) {}

    void onPaint(PaintContext& ctx) override {
        ++paints;
        // The bounds' right and bottom lie past the last pixel, while fillRect takes the last
        // pixel, hence the -1.
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          colour);
    }
    void onMouseDown(const MouseEvent& e) override { log("down", e); }
    void onMouseUp(const MouseEvent& e) override { log("up", e); }
    void onMouseMove(const MouseEvent& e) override { log("move", e); }
    void onDoubleClick(const MouseEvent& e) override { log("dbl", e); }
    void onMouseLeave() override { events.push_back(name + ":leave"); }
    void onMouseWheel(const MouseEvent& e) override {
        events.push_back(name + ":wheel " + std::to_string(e.wheelY));
    }
    bool onKeyDown(const KeyEvent& e) override {
        events.push_back(name + ":key " + std::to_string(e.key));
        // usesKeys lets a test decide whether the key counts as handled.
        return usesKeys;
    }
    void onTextInput(const char* utf8) override { events.push_back(name + ":text " + utf8); }
    void onTextEditing(const char* utf8, int cursor, int length) override {
        events.push_back(name + ":edit " + utf8);
    }
    void onFocusChange(bool gained, Window*) override {
        events.push_back(name + (gained ? ":focus" : ":blur"));
    }
    void onTimer(uint32_t id) override { timers.push_back(id); }
    void onCommand(int id, int code, Window* from) override {
        events.push_back(name + ":command " + std::to_string(id) + "/" + std::to_string(code));
    }
    intptr_t onMessage(const WindowMessage& m) override {
        messages.push_back(m.id);
        params.push_back(m.wparam);
        // Without a handler the reply is twice wparam, so wparam 21 answers 42 and a test can tell
        // the reply came from this window.
        return handler ? handler(m) : static_cast<intptr_t>(m.wparam) * 2;
    }

    void log(const char* what, const MouseEvent& e) {
        // Mouse events read as, for example, "a:down 3,4".
        events.push_back(name + ":" + what + " " + std::to_string(e.pos.x) + "," + std::to_string(e.pos.y));
    }

    uint16_t colour;
    std::string name;
    bool usesKeys = true;
    // Counts onPaint calls.
    int paints = 0;
    std::vector<std::string> events;
    std::vector<uint32_t> timers;
    std::vector<uint32_t> messages;
    std::vector<uintptr_t> params;
    std::function<intptr_t(const WindowMessage&)> handler;
};

}  // namespace zembla::test
