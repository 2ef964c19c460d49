/*
 * Gives a radio button its group behaviour and round mark on top of ToggleButton, whose click path
 * calls clicked() and so select().
 */
#include "controls/RadioButton.h"

#include "gfx/CPage.h"

namespace zembla {

void RadioButton::select() {
    if (Window* p = parent()) {
        // Only siblings under the same parent with the same group number are cleared; radio
        // buttons elsewhere with that number are untouched.
        for (Window* w : p->children()) {
            auto* other = dynamic_cast<RadioButton*>(w);
            if (other && other != this && other->group_ == group_) other->setChecked(false);
        }
    }
    setChecked(true);
}

void RadioButton::drawMark(PaintContext& ctx, int x, int y, uint16_t ink) {
    // A 13 x 13 ring: each row's span inside the circle, outline at its ends.
    static constexpr int kHalf[kMarkSize] = {2, 4, 5, 5, 6, 6, 6, 6, 6, 5, 5, 4, 2};
    const int cx = x + kMarkSize / 2;
    for (int row = 0; row < kMarkSize; ++row) {
        const int h = kHalf[row];
        const bool edge = row == 0 || row == kMarkSize - 1;
        // Row 0 has half-width 2, so its span runs cx - 2 to cx + 2 (5 pixels) all in ink as the
        // top edge. Middle rows fill with 0x7FFF and get ink only at their two end pixels.
        ctx.page.hline(cx - h, y + row, 2 * h + 1, edge ? ink : 0x7FFF);
        ctx.page.hline(cx - h, y + row, 1, ink);
        ctx.page.hline(cx + h, y + row, 1, ink);
    }
    // The checked dot is a 5 x 5 square centred in the ring.
    if (checked()) ctx.page.fillRect(cx - 2, y + 4, cx + 2, y + 8, ink);
}

}  // namespace zembla
