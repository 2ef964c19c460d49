#include "controls/CheckBox.h"

#include "gfx/CPage.h"

namespace zembla {

void CheckBox::drawMark(PaintContext& ctx, int x, int y, uint16_t ink) {
    const int last = kMarkSize - 1;
    ctx.page.fillRect(x, y, x + last, y + last, 0x7FFF);
    ctx.page.rect(x, y, x + last, y + last, ink);
    if (!checked()) return;
    // A tick, three pixels thick: down from (3, 6) to (5, 8), then up to (9, 4).
    for (int t = 0; t < 3; ++t) {
        ctx.page.line(x + 3, y + 5 + t, x + 5, y + 7 + t, ink);
        ctx.page.line(x + 5, y + 7 + t, x + 9, y + 3 + t, ink);
    }
}

}  // namespace zembla
