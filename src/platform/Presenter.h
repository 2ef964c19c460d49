// Shows the composed page in the program's one SDL window: the page is
// converted to XRGB8888 through XrgbTable into a streaming texture (only the
// rows that changed) and drawn as PresentLayout says — a whole zoom in a
// window, scaled to fit in full screen — centred with black around it.
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"
#include "platform/PresentLayout.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zembla {

class CPage;

class Presenter {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    Presenter() = default;
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Opens the window hidden. zoom 0 picks the largest whole zoom that fits
    // the desktop's usable area. False (with SDL's reason in lastError()) when
    // the window, renderer or texture cannot be made.
    bool open(const char* titleUtf8, int zoom = 1);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    void show(bool visible);
    // Shows the window, puts it above the others and asks for the input focus.
    void raise();
    // Minimises the window to the task bar; the window manager brings it back.
    void minimise();
    void centre();
    void showCursor(bool visible);
    void setTitle(const char* titleUtf8);
    // Full screen over the desktop as it is (no mode switch), the page scaled
    // to fit; false when no window manager makes the window cover the display
    // (the window stays as it was). Leaving full screen centres the window again.
    bool setFullscreen(bool on);

    // Moves the window on the screen with the mouse, from the pointer's place
    // when begun: the main window dragged by its background.
    void beginWindowDrag();
    void followWindowDrag();
    bool isFullscreen() const { return fullscreen_; }

    // Uploads `dirty` of the page (page coordinates) and presents the frame.
    bool present(const CPage& page, const Rect& dirty);

    // Window pixels to page pixels through the zoom (or the full screen's
    // scale) and the centring.
    Point windowToPage(int x, int y) const;
    // Page pixels to window pixels (the IME's input rectangle).
    Rect pageToWindow(const Rect& r) const;
    int zoom() const { return scale_; }
    const PresentLayout& layout() const { return layout_; }
    const char* lastError() const { return error_; }
    SDL_Window* sdlWindow() const { return window_; }
    uint32_t windowId() const;

    // How long a window manager gets to make the window cover the display.
    static constexpr int kFullscreenWaitMs = 500;

  private:
    void updateLayout();
    bool enterFullscreen();
    void matchNativeSize();
    Point pointerOnScreen() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int scale_ = 1;
    PresentLayout layout_;
    bool fullscreen_ = false;
    Point dragPointer_;  // the pointer on the screen when the drag began
    Point dragWindow_;   // the window's place then
    const char* error_ = "";
};

}  // namespace zembla
