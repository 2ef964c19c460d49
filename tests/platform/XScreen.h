// The X display as another program sees it: the screen's pixels, the pointer
// and its button moved through the XTEST extension as a user's hand would, and
// windows moved from outside as a window manager moves them. Kept apart from
// the tests so the X11 headers' macros stay out of them.
#pragma once

#include <cstdint>

struct SDL_Window;
struct _XDisplay;

namespace zembla::test {

class XScreen {
  public:
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open() const { return display_ != nullptr; }
    int width() const;
    int height() const;
    // The screen's pixel as 0xRRGGBB.
    uint32_t pixel(int x, int y);
    void pointerTo(int x, int y);
    void leftButton(bool down);
    // Moves the SDL window's X window from this connection, not through SDL.
    void moveWindow(SDL_Window* window, int x, int y);

  private:
    ::_XDisplay* display_ = nullptr;
};

}  // namespace zembla::test
