// Puts the pieces of the user interface together on the UI thread: the loop,
// the window tree, the composed 1024 x 768 page and the SDL window it is
// shown in. It turns SDL input into window input (through the zoom), keeps
// text input off until an edit control asks for it, and after each round of
// the loop composes and presents whatever was invalidated — an idle program
// draws nothing.
#pragma once

#include <functional>
#include <memory>

#include "gfx/CPage.h"
#include "platform/EventLoop.h"
#include "platform/Presenter.h"
#include "platform/WindowManager.h"

namespace zembla {

class UiHost {
  public:
    struct Options {
        const char* title = "Zembla";
        int zoom = 1;            // 0: the largest that fits the desktop
        bool openWindow = true;  // false: compose into the page only (tests, tools)
    };

    UiHost();
    ~UiHost();
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // False when SDL's video or the window cannot be started (lastError()).
    bool start(const Options& options);

    EventLoop& loop() { return loop_; }
    WindowManager& windows() { return windows_; }
    Presenter& presenter() { return presenter_; }
    CPage& page() { return page_; }
    const char* lastError() const { return error_; }

    // Composes (and presents, with a window) what is invalid now.
    void paintNow();
    // The close box and the system's quit request; by default the loop quits.
    void setCloseHandler(std::function<void()> onClose) { onClose_ = std::move(onClose); }
    // Counts frames composed (tests check that idling draws nothing).
    uint64_t framesPainted() const { return frames_; }

    // Text input state as SDL has it (tests).
    bool textInputActive() const;
    Rect textInputRect() const { return imeRect_; }

    void handleEvent(const union SDL_Event& e);

  private:
    void onTextInput(bool on, const Rect& caret);
    Point toPage(int x, int y) const;

    EventLoop loop_;
    WindowManager windows_{loop_};
    Presenter presenter_;
    CPage page_;
    std::function<void()> onClose_;
    bool videoStarted_ = false;
    bool imeOn_ = false;
    Rect imeRect_;
    uint64_t frames_ = 0;
    const char* error_ = "";
};

}  // namespace zembla
