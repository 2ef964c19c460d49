// A UI host with one plain dialog to hold controls, a font, and helpers that
// push SDL events through the host's input path.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gfx/CPage.h"
#include "platform/Font.h"
#include "platform/UiHost.h"

namespace zembla::test {

// A dialog that fills itself and writes down the commands it hears.
class HostDialog : public Window {
  public:
    // The fill value that countNot calls can compare against to find pixels that controls drew.
    uint16_t colour = 0x4210;
    // Each (id, code) pair in the order the notices arrived.
    std::vector<std::pair<int, int>> commands;
    void onPaint(PaintContext& ctx) override {
        // Passes the bounds' last column and row as the far corner.
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          colour);
    }
    // The sending window is ignored. Tests filter this list by id and code.
    void onCommand(int id, int code, Window*) override { commands.emplace_back(id, code); }
};

// Fixture whose dialog sits at page (100, 100) and measures 400 x 300. A control at dialog (x, y)
// therefore appears at page (x + 100, y + 100).
class ControlsHost : public ::testing::Test {
  protected:
    UiHost host;
    HostDialog dialog;
    std::unique_ptr<Font> font = Font::open("굴림", 12);

    void SetUp() override {
        ASSERT_TRUE(font) << "the Nanum fonts must be installed";
        ASSERT_TRUE(host.start({"test", 1, true})) << host.lastError();
        ASSERT_TRUE(dialog.create(host.windows().desktop(), Rect::ofSize(100, 100, 400, 300)));
        host.loop().drain();
    }
    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        host.loop().drain();
    }
    // A press and a release with the same key and modifiers, each drained separately.
    void key(SDL_Keycode k, Uint16 mods = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mods;
        push(e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        push(e);
    }
    // Pushes the events without pumping in between: one batch, as SDL delivers them.
    void textBatch(const std::vector<std::pair<bool, std::string>>& events) {
        // true makes an input-method composition event; false makes a committed text event.
        for (const auto& [editing, text] : events) {
            SDL_Event e{};
            if (editing) {
                e.type = SDL_TEXTEDITING;
                // The last byte stays zero from the SDL_Event{} initialisation, so text longer
                // than the buffer is cut and still terminated.
                std::strncpy(e.edit.text, text.c_str(), sizeof e.edit.text - 1);
                // Puts the composition's cursor at the text's byte length.
                e.edit.start = static_cast<Sint32>(text.size());
            } else {
                e.type = SDL_TEXTINPUT;
                std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
            }
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        // A single drain, after every event in the batch has been queued.
        host.loop().drain();
    }
    void text(const std::string& s) { textBatch({{false, s}}); }
    void editing(const std::string& s) { textBatch({{true, s}}); }
    void mouse(Uint32 type, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Motion carries the left-button mask, so every move reads as a drag with the button
            // held.
            e.motion.x = x, e.motion.y = y, e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = clicks;
            e.button.x = x, e.button.y = y;
        }
        push(e);
    }
    void click(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    const CPage& page() {
        // Pending paints run first, so the pixels read reflect every event pushed so far.
        host.loop().drain();
        return host.page();
    }
    // Pixels of the page inside r (page coordinates) that differ from colour.
    int countNot(const Rect& r, uint16_t colour) {
        // The page is read after a drain. r is half-open, like countColour's rectangle.
        const CPage& p = page();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += p.pixel(x, y) != colour;
        return n;
    }
};

}  // namespace zembla::test
