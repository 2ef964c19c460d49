// SdlInput: mouse buttons and key presses pushed through SDL's own queue and
// run by the loop, so a test's input takes the user's path into the windows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/EventLoop.h"

namespace zembla::testkit {

class SdlInput {
  public:
    explicit SdlInput(EventLoop& loop) : loop_(loop) {}

    void push(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        loop_.drain();
    }
    // A left button going down or up at (x, y).
    void mouse(Uint32 type, int x, int y, Uint8 clicks = 1) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x, e.button.y = y;
        push(e);
    }
    void click(int x, int y) {
        mouse(SDL_MOUSEBUTTONDOWN, x, y);
        mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void keyDown(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        push(e);
    }

  private:
    EventLoop& loop_;
};

}  // namespace zembla::testkit
