// Where the 1024 x 768 page goes in the window's drawable and how window
// pixels map back to page pixels. A window shows the page at a whole zoom,
// centred with black around it. Full screen fills the display with the page
// scaled to fit, its aspect kept: at a whole zoom when that loses less than a
// tenth of the fitting size, smoothly scaled otherwise, with black bars.
// No SDL here: the presenter applies it, tests check it.
#pragma once

#include "gfx/Geometry.h"

namespace zembla {

struct PresentLayout {
    static constexpr int kPageWidth = 1024, kPageHeight = 768;

    Rect target = Rect::ofSize(0, 0, kPageWidth, kPageHeight);  // in window pixels
    bool smooth = false;                                        // scaled by a fraction: filter it

    // A window (output) of w x h pixels; fullScreen: fit the page to it.
    static PresentLayout forOutput(int w, int h, bool fullScreen);

    // Window pixels to page pixels; a point left of or above the page stays outside.
    Point toPage(int x, int y) const;
    // Page pixels to window pixels (the input method's rectangle).
    Rect toWindow(const Rect& page) const;
    // The whole zoom, or 0 when the page is scaled by a fraction.
    int zoom() const { return smooth ? 0 : target.width() / kPageWidth; }
};

}  // namespace zembla
