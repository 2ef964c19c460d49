/*
 * Owns the SDL window, renderer and streaming texture and drives them. open creates all three in
 * that order and tears down what was made on any failure; present uploads a dirty rectangle and
 * redraws the whole frame; setFullscreen switches mode and recomputes the layout. updateLayout
 * alone turns the renderer's output size into layout_, and windowToPage and pageToWindow read that
 * layout, so they follow the last open, present or mode switch. followWindowDrag moves by the
 * pointer's travel since beginWindowDrag, which must come first.
 */
#include "platform/Presenter.h"

#include <SDL.h>

#include <algorithm>

#include "gfx/CPage.h"
#include "platform/NativeWindow.h"
#include "platform/XrgbTable.h"

namespace zembla {

namespace {

// Returns the largest whole zoom whose window fits the usable area of display 0, or 1 when SDL
// cannot tell; a 2560 x 1400 area gives min(2, 1) = 1.
int fittingZoom() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::max(1, std::min(usable.w / Presenter::kWidth, usable.h / Presenter::kHeight));
}

}  // namespace

Presenter::~Presenter() {
    close();
}

bool Presenter::open(const char* titleUtf8, int zoom) {
    // Reopening starts from nothing, so an open window is destroyed first.
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // Any zoom of 0 or below asks for the fitting one.
    scale_ = zoom > 0 ? zoom : fittingZoom();
    window_ = SDL_CreateWindow(titleUtf8, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale_,
                               kHeight * scale_, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    // Each object is made only when the one before it exists, so a null texture covers every
    // failure, and lastError holds SDL's reason from the step that failed.
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth,
                                     kHeight);
    if (!texture_) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    updateLayout();
    return true;
}

void Presenter::close() {
    // Objects are destroyed in reverse order of creation, and the full-screen flag is cleared
    // because a new window starts windowed.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    fullscreen_ = false;
}

uint32_t Presenter::windowId() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

void Presenter::show(bool visible) {
    if (!window_) return;
    if (visible)
        SDL_ShowWindow(window_);
    else
        SDL_HideWindow(window_);
}

void Presenter::raise() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void Presenter::minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

void Presenter::centre() {
    if (window_) SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Presenter::showCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Presenter::setTitle(const char* titleUtf8) {
    if (window_) SDL_SetWindowTitle(window_, titleUtf8);
}

bool Presenter::setFullscreen(bool on) {
    if (!window_) return false;
    // Asking for the current mode succeeds without touching the window.
    if (on == fullscreen_) return true;
    if (on) {
        if (!enterFullscreen()) return false;
    } else {
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        matchNativeSize();
        centre();
    }
    // The flag changes only after the switch has succeeded, so updateLayout sizes the page for the
    // mode really in use.
    fullscreen_ = on;
    updateLayout();
    return true;
}

bool Presenter::enterFullscreen() {
    // The desktop keeps its mode: the page is scaled to the display instead
    // (a 1024 x 768 mode shows blurred on a flat panel, or does not exist).
    int display = SDL_GetWindowDisplayIndex(window_);
    // Falls back to display 0 when SDL cannot say which display holds the window.
    if (display < 0) display = 0;
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    // SDL sizes its drawing for the whole display from here on, whether or not
    // a window manager did anything: without one, or with one that ignores the
    // request, the window keeps its size and place and the picture would land
    // offset by the window's own position. Only a window that really covers
    // the display is full screen.
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0 &&
        !NativeWindow::waitToCover(window_, Rect::ofSize(bounds.x, bounds.y, bounds.w, bounds.h),
                                   kFullscreenWaitMs)) {
        // Undoes the request and resyncs the size, so the window is left windowed and fullscreen_
        // stays false.
        SDL_SetWindowFullscreen(window_, 0);
        matchNativeSize();
        error_ = "no window manager made the window cover the display";
        return false;
    }
    return true;
}

void Presenter::matchNativeSize() {
    // Leaving full screen, SDL can keep the display's size as the window's
    // although the window never changed: tell it the size the window has.
    const std::optional<Rect> native = NativeWindow::screenRect(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Only a known native size that differs from SDL's is pushed to SDL.
    if (native && (native->width() != w || native->height() != h))
        SDL_SetWindowSize(window_, native->width(), native->height());
}

void Presenter::beginWindowDrag() {
    if (!window_) return;
    dragPointer_ = pointerOnScreen();
    SDL_GetWindowPosition(window_, &dragWindow_.x, &dragWindow_.y);
}

void Presenter::followWindowDrag() {
    // A full-screen window stays put. Otherwise the window goes to its start place plus the
    // pointer's travel: a window at (100, 50) with the pointer moved from (400, 300) to (420, 290)
    // goes to (120, 40).
    if (!window_ || fullscreen_) return;
    const Point pointer = pointerOnScreen();
    SDL_SetWindowPosition(window_, dragWindow_.x + pointer.x - dragPointer_.x,
                          dragWindow_.y + pointer.y - dragPointer_.y);
}

Point Presenter::pointerOnScreen() const {
    // Prefers the pointer position from the native window system and falls back to SDL's global
    // mouse state.
    if (const std::optional<Point> p = NativeWindow::pointerOnScreen(window_)) return *p;
    Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

void Presenter::updateLayout() {
    int w = kWidth * scale_, h = kHeight * scale_;
    // Takes the renderer's output size in pixels, which in full screen is the display's. Without a
    // renderer it uses the opened size, kWidth and kHeight times scale_.
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PresentLayout next = PresentLayout::forOutput(w, h, fullscreen_);
    // The texture's filter changes only when smoothness flips: linear for fractional scaling,
    // nearest for whole zooms.
    if (texture_ && next.smooth != layout_.smooth)
        SDL_SetTextureScaleMode(texture_, next.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    layout_ = next;
    // scale_ follows the whole zoom in use and keeps its last value while the page is scaled by a
    // fraction.
    if (layout_.zoom() > 0) scale_ = layout_.zoom();
}

bool Presenter::present(const CPage& page, const Rect& dirty) {
    if (!texture_ || !page.hasPixels()) return false;
    // The dirty area is clipped to the page and to the texture's 1024 x 768, so a larger page
    // shows only its top-left part, and an empty result skips the upload.
    const Rect r =
        dirty.intersect(Rect::ofSize(0, 0, std::min(page.width(), kWidth), std::min(page.height(), kHeight)));
    if (!r.empty()) {
        SDL_Rect area{r.left, r.top, r.width(), r.height()};
        void* pixels;
        int pitch;
        if (SDL_LockTexture(texture_, &area, &pixels, &pitch) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        const uint16_t* src = page.pixels() + static_cast<size_t>(r.top) * page.pitchPixels() + r.left;
        // pitch is in bytes and each XRGB8888 pixel takes 4 of them; the source starts r.left
        // pixels into the page's row r.top.
        XrgbTable::convertRows(src, page.pitchPixels(), static_cast<uint32_t*>(pixels), pitch / 4, r.width(),
                               r.height());
        SDL_UnlockTexture(texture_);
    }
    // The layout is recomputed every frame, so a change in window or display size is picked up
    // before drawing.
    updateLayout();
    const Rect& t = layout_.target;
    SDL_Rect dst{t.left, t.top, t.width(), t.height()};
    // The whole frame is cleared to black and the full texture is drawn into target, so the bars
    // stay black even though only the dirty part was uploaded.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    return true;
}

Point Presenter::windowToPage(int x, int y) const {
    return layout_.toPage(x, y);
}

Rect Presenter::pageToWindow(const Rect& r) const {
    return layout_.toWindow(r);
}

}  // namespace zembla
