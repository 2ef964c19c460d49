/*
 * Forwards to the target's blitPage, so the target does the drawing.
 */
#include "gfx/CMyPage.h"

namespace zembla {

void CMyPage::blitTo(CPage& target, int x, int y, int level) const {
    target.blitPage(x, y, *this, level);
}

}  // namespace zembla
