/*
 * Wraps a separate X connection to the default display for reading screen pixels, faking pointer
 * motion and left-button presses through XTEST, and moving an SDL window's X window directly. Each
 * action ends with XSync, so the server has handled it before the test pumps SDL to see its
 * effect.
 */
#include "XScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zembla::test {

XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {}

XScreen::~XScreen() {
    if (display_) XCloseDisplay(display_);
}

int XScreen::width() const {
    return display_ ? DisplayWidth(display_, DefaultScreen(display_)) : 0;
}

int XScreen::height() const {
    return display_ ? DisplayHeight(display_, DefaultScreen(display_)) : 0;
}

uint32_t XScreen::pixel(int x, int y) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    // 0xFF000000 can never equal a masked read, so a failed grab matches no colour.
    if (!image) return 0xFF000000u;  // off the screen: no colour
    const auto p = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(image);
    return p;
}

void XScreen::pointerTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void XScreen::leftButton(bool down) {
    // X button 1 is the left button.
    XTestFakeButtonEvent(display_, 1, down ? True : False, CurrentTime);
    XSync(display_, False);
}

void XScreen::moveWindow(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Does nothing unless SDL reports an X11-backed window.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XMoveWindow(display_, info.info.x11.window, x, y);
    XSync(display_, False);
}

}  // namespace zembla::test
