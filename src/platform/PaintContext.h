// What onPaint receives: the page being composed, where the window lies on it
// and the part that needs drawing. The page's clip rectangle is already set to
// `clip`, so the page's own drawing calls stay inside it.
#pragma once

#include "gfx/Geometry.h"

namespace zembla {

class CPage;

struct PaintContext {
    CPage& page;
    Rect bounds;  // the window's rectangle on the page
    Rect clip;    // the part to draw, inside bounds

    int x(int localX) const { return bounds.left + localX; }
    int y(int localY) const { return bounds.top + localY; }
};

}  // namespace zembla
