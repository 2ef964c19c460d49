/*
 * Asks the X server directly for the window's geometry and the pointer, going through SDL's
 * window-manager info to get the X display and window. Without the X11 driver, or when SDL reports
 * another subsystem, every query returns nullopt. waitToCover polls screenRect until the window
 * spans a given rectangle or time runs out.
 */
#include "platform/NativeWindow.h"

// The X11 headers that SDL_syswm.h brings define macros (None, Bool, Status …):
// they stay in this file, after every header of ours.
#include <SDL.h>
#include <SDL_syswm.h>

namespace zembla::NativeWindow {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

struct X11Window {
    ::Display* display;
    ::Window window;
};

std::optional<X11Window> x11Of(SDL_Window* window) {
    if (!window) return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Fails when the window uses a different subsystem, such as Wayland under an X11-capable SDL
    // build.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace
#endif

std::optional<Rect> screenRect(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> native = x11Of(window);
    if (!native) return std::nullopt;
    ::Display* display = native->display;
    const ::Window xwindow = native->window;
    // XSync waits until the server has processed every request sent so far, so the attributes
    // below reflect earlier moves and resizes.
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return std::nullopt;
    int x = 0, y = 0;
    ::Window child;
    // Translates the window's origin (0, 0) into root-window coordinates to get its position on
    // the screen.
    if (!XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return Rect::ofSize(x, y, attributes.width, attributes.height);
#else
    (void)window;
    return std::nullopt;
#endif
}

std::optional<Point> pointerOnScreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::optional<X11Window> x = x11Of(window);
    if (!x) return std::nullopt;
    ::Window root, child;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(x->display, x->window, &root, &child, &rootX, &rootY, &winX, &winY, &mask))
        return std::nullopt;
    return Point{rootX, rootY};
#else
    (void)window;
    return std::nullopt;
#endif
}

bool waitToCover(SDL_Window* window, const Rect& display, int timeoutMs) {
    // A negative or zero timeout still allows exactly one check before the deadline test.
    const uint64_t deadline = SDL_GetTicks64() + static_cast<uint64_t>(timeoutMs > 0 ? timeoutMs : 0);
    for (;;) {
        const std::optional<Rect> now = screenRect(window);
        // An unanswerable query counts as covering, so callers keep SDL's view instead of waiting
        // out the timeout.
        if (!now) return true;
        if (now->left <= display.left && now->top <= display.top && now->right >= display.right &&
            now->bottom >= display.bottom)
            return true;
        if (SDL_GetTicks64() >= deadline) return false;
        SDL_Delay(10);
    }
}

}  // namespace zembla::NativeWindow
