/*
 * Shared drawing and input for check boxes and radio buttons. onPaint draws the subclass's mark
 * and the label. The mouse and Space handlers turn a press into click(), and click() lets the
 * subclass change the state before the parent is told.
 */
#include "controls/ToggleButton.h"

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kGreyInk = 0x4210;
constexpr int kLabelGap = 4;
}  // namespace

void ToggleButton::setFont(Font* font) {
    font_ = font;
    invalidate();
}

void ToggleButton::setText(std::string_view utf8) {
    text_.assign(utf8);
    invalidate();
}

void ToggleButton::setTextColour(uint16_t colour) {
    textColour_ = colour;
    invalidate();
}

void ToggleButton::setChecked(bool on) {
    // No repaint when the state is unchanged, so clearing an already clear radio button costs
    // nothing.
    if (checked_ == on) return;
    checked_ = on;
    invalidate();
}

void ToggleButton::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    const uint16_t ink = isEnabledDeep() ? textColour_ : kGreyInk;
    // The mark is centred vertically; the label starts at left + 13 + 4 = left + 17.
    const int markY = b.top + (b.height() - kMarkSize) / 2;
    drawMark(ctx, b.left, markY, ink);
    if (!font_ || text_.empty()) return;
    const int textY = b.top + (b.height() - font_->lineHeight()) / 2;
    font_->draw(ctx.page, b.left + kMarkSize + kLabelGap, textY, text_, ink);
}

void ToggleButton::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft || !isEnabledDeep()) return;
    setFocus();
    // A press gets no repaint, because the mark has no pressed look; capture makes the release
    // arrive even outside.
    pressed_ = true;
    setCapture();
}

void ToggleButton::onMouseUp(const MouseEvent& e) {
    if (!pressed_) return;
    pressed_ = false;
    releaseCapture();
    if (containsLocal(e.pos)) click();  // released outside: no click
}

bool ToggleButton::onKeyDown(const KeyEvent& e) {
    if (e.key != ' ' || !isEnabledDeep()) return false;
    click();
    return true;
}

void ToggleButton::click() {
    // The subclass updates checked first, so a parent reading the state on kNotifyClicked sees the
    // new value.
    clicked();
    notifyParent(kNotifyClicked);
}

}  // namespace zembla
