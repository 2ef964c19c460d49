/*
 * Draws and drives the push button. The mouse handlers track a press with capture and repaint
 * whenever pressed_ changes. onPaint draws the bevel and label from that state. A completed click,
 * or Space, reaches the parent through notifyParent.
 */
#include "controls/PushButton.h"

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kFace = 0x6318;  // light grey
constexpr uint16_t kLight = 0x7FFF;
constexpr uint16_t kShadow = 0x4210;
constexpr uint16_t kDark = 0x0000;
constexpr uint16_t kGreyInk = 0x4210;
}  // namespace

void PushButton::setFont(Font* font) {
    font_ = font;
    invalidate();
}

void PushButton::setText(std::string_view utf8) {
    text_.assign(utf8);
    invalidate();
}

void PushButton::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    const int r = b.right - 1, bt = b.bottom - 1;
    ctx.page.fillRect(b.left, b.top, r, bt, kFace);
    // Pressing swaps the light and dark edges and drops the inner shadow, so the button looks
    // sunk.
    const uint16_t topLeft = pressed_ ? kDark : kLight;
    const uint16_t bottomRight = pressed_ ? kLight : kDark;
    ctx.page.hline(b.left, b.top, b.width(), topLeft);
    ctx.page.vline(b.left, b.top, b.height(), topLeft);
    ctx.page.hline(b.left, bt, b.width(), bottomRight);
    ctx.page.vline(r, b.top, b.height(), bottomRight);
    if (!pressed_) {
        ctx.page.hline(b.left + 1, bt - 1, b.width() - 2, kShadow);
        ctx.page.vline(r - 1, b.top + 1, b.height() - 2, kShadow);
    }
    if (!font_ || text_.empty()) return;
    // While pressed, the label also moves one pixel right and down.
    const int shift = pressed_ ? 1 : 0;
    // Centred by width: a 30-pixel label on a 72-pixel button starts at left + 21.
    const int x = b.left + (b.width() - font_->measure(text_)) / 2 + shift;
    const int y = b.top + (b.height() - font_->lineHeight()) / 2 + shift;
    font_->draw(ctx.page, x, y, text_, isEnabledDeep() ? kDark : kGreyInk);
}

void PushButton::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft || !isEnabledDeep()) return;
    setFocus();
    tracking_ = pressed_ = true;
    // Capture makes the move and release events arrive even after the pointer leaves the button.
    setCapture();
    invalidate();
}

void PushButton::onMouseMove(const MouseEvent& e) {
    if (!tracking_) return;
    const bool over = containsLocal(e.pos);
    // Repaints only when the pointer crosses the edge; leaving clears pressed_ and raises the
    // button while tracking goes on.
    if (over == pressed_) return;
    pressed_ = over;
    invalidate();
}

void PushButton::onMouseUp(const MouseEvent& e) {
    if (!tracking_) return;
    tracking_ = pressed_ = false;
    releaseCapture();
    invalidate();
    if (containsLocal(e.pos)) notifyParent(kNotifyClicked);  // released outside: no click
}

bool PushButton::onKeyDown(const KeyEvent& e) {
    // Space clicks at once with no pressed look; other keys return false and stay unhandled here.
    if (e.key != ' ' || !isEnabledDeep()) return false;
    notifyParent(kNotifyClicked);
    return true;
}

}  // namespace zembla
