// Composes the window tree into one page: every visible window, parents
// before children and siblings bottom first, each clipped to its ancestors
// and to the part of the page being redrawn.
//
// A window with an outline is drawn (with its children) into a page of its
// own size first, and only the runs inside the outline are copied onto the
// page beneath, so nothing of it shows outside the outline.
#pragma once

#include "gfx/Geometry.h"

namespace zembla {

class CPage;
class Window;
class WindowManager;

class Compositor {
  public:
    // Redraws `area` of the page (page coordinates) from the desktop up.
    static void compose(WindowManager& manager, CPage& page, const Rect& area);

  private:
    static void paintTree(Window& w, CPage& target, Point origin, const Rect& clip);
    static void paintShaped(Window& w, CPage& target, Point origin, const Rect& clip);
    static void paintPlain(Window& w, CPage& target, Point origin, const Rect& clip);
};

}  // namespace zembla
