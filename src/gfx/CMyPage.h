// CMyPage: a page that can also draw its own pixels onto another page.
#pragma once

#include "gfx/CPage.h"

namespace zembla {

class CMyPage : public CPage {
  public:
    // Draws this page onto `target` at (x, y): translucent at level <= 30
    // (0 draws nothing), a plain copy above.
    void blitTo(CPage& target, int x, int y, int level = 31) const;
};

}  // namespace zembla
