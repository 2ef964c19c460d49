// What the display server itself says about the program's window, which can
// differ from what SDL believes: SDL takes a full-screen request as done the
// moment it has asked the window manager, and from then on sizes its drawing
// (and so ours) for the whole display even when no window manager acted on
// the request and the window kept its size and place.
//
// Only the X11 driver can be asked; with any other driver (the dummy driver of
// the tests, Wayland) the answers are "unknown" and SDL's view stands.
#pragma once

#include <optional>

#include "gfx/Geometry.h"

struct SDL_Window;

namespace zembla::NativeWindow {

// The window's drawable area in root-window (screen) pixels, once every
// request sent so far has been handled; none when it cannot be asked.
std::optional<Rect> screenRect(SDL_Window* window);

// The pointer on the screen, asked of the display server at this moment (SDL's
// own answer can lag behind the pointer while a button is held).
std::optional<Point> pointerOnScreen(SDL_Window* window);

// Waits up to `timeoutMs` for the window to cover `display` (screen pixels),
// as a window manager makes a full-screen window do; true at once when the
// display server cannot be asked.
bool waitToCover(SDL_Window* window, const Rect& display, int timeoutMs);

}  // namespace zembla::NativeWindow
