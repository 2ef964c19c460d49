// Acts on a modal dialog from inside its loop, as a user would: a hidden
// window whose one-shot timer runs the action once the loop is running.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/WindowManager.h"

namespace zembla::test {

class ModalOperator : public Window {
  public:
    bool create(WindowManager& windows) {
        return Window::create(windows.desktop(), Rect::ofSize(0, 0, 1, 1), false);
    }
    // Runs act when the next loop (the dialog's) serves timers.
    void whenShown(std::function<void()> act) {
        act_ = std::move(act);
        setTimer(1, 1);
    }
    // Queues a left click on the middle of a control of the modal dialog (the
    // loop has not read it yet, so it is safe from inside an action).
    static void clickControl(Window& dialog, int controlId) {
        for (Window* w : dialog.children()) {
            if (w->controlId() != controlId) continue;
            const Rect r = w->screenRect();
            clickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        }
    }
    // Queues a left click at a point of the page.
    static void clickAt(int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x, e.button.y = y;
            SDL_PushEvent(&e);
        }
    }
    void onTimer(uint32_t id) override {
        killTimer(id);
        if (act_) act_();
    }

  private:
    std::function<void()> act_;
};

}  // namespace zembla::test
