/*
 * Implements sprite-drawn buttons that live on a drawing page rather than as windows. The owner
 * passes mouse moves, presses and releases in page coordinates; hover_ and pressed_ choose the
 * frame, and a release inside a pressed button sends the command id to the owner window. Check and
 * radio buttons change only what a release does and which frame is shown. Radio buttons form a
 * singly linked chain from the group's first button, which checkOnly, groupCount and setState
 * walk.
 */
#include "controls/CGraphButton.h"

#include <algorithm>

#include "gfx/CPage.h"
#include "gfx/xSprite.h"
#include "platform/Font.h"
#include "platform/Window.h"

namespace zembla {

namespace {
constexpr int kTooltipHeight = 15;
constexpr int kTooltipCharWidth = 12;

// The tooltip's width counts a character as the code page 949 does: one
// byte for ASCII, two for everything else.
int textUnits(std::string_view utf8) {
    // Example: "a가" counts 1 for 'a' plus 2 for the lead byte of 가, giving 3 units.
    int n = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80)
            n += 1;
        else if (c >= 0xC0)
            n += 2;  // a lead byte; continuation bytes add nothing
    }
    return n;
}
}  // namespace

// Stays null until the cursor owner sets it; while it is null, hovering changes no cursor.
void (*CGraphButton::setButtonCursor)() = nullptr;

void CGraphButton::create(Window* owner, CPage* page, const xSprite* sprite, int imageSet,
                          int imagesPerButton, int x, int y, int commandId) {
    owner_ = owner, page_ = page, sprite_ = sprite;
    imageSet_ = imageSet, imagesPerButton_ = imagesPerButton;
    x_ = x, y_ = y, commandId_ = commandId;
    width_ = height_ = 0;
    // Without a sprite or a base frame the size stays 0, and contains then matches only the single
    // point (x_, y_).
    if (sprite_)
        if (const SpriteFrame* f = sprite_->frame(base())) width_ = f->width, height_ = f->height;
}

void CGraphButton::setTooltip(std::string_view text, Font* font) {
    tooltip_.assign(text);
    tooltipFont_ = font;
}

bool CGraphButton::contains(int x, int y) const {
    // Both edges count: a button at x 10 and 20 wide takes x from 10 to 30, which is 21 pixels.
    return x >= x_ && x <= x_ + width_ && y >= y_ && y <= y_ + height_;
}

void CGraphButton::onMouseMove(int x, int y) {
    mouseX_ = x, mouseY_ = y;
    if (contains(x, y)) {
        hover_ = true;
        if (!inGameRoom_ && setButtonCursor) setButtonCursor();
        return;
    }
    // Leaving clears pressed_, so a release after coming back in is not a click.
    hover_ = pressed_ = false;
}

void CGraphButton::onButtonDown(int x, int y) {
    if (contains(x, y)) pressed_ = true;
}

void CGraphButton::onButtonUp(int x, int y) {
    // A click needs both the press and the release inside the button, with no exit between them.
    const bool click = pressed_ && contains(x, y);
    pressed_ = false;
    if (click) sendCommand();
}

void CGraphButton::sendCommand() {
    // Only the low 16 bits of the command id are sent, and only to an owner that still exists.
    if (owner_ && owner_->exists()) owner_->sendMessage(kMsgCommand, uintptr_t(commandId_ & 0xFFFF), 0);
}

int CGraphButton::frame() const {
    // Example: image set 2 with 4 images gives base 8, so disabled shows 11; with 3 images base 6
    // shows 8, the same frame as pressed.
    if (!enabled_) return base() + (imagesPerButton_ > 3 ? 3 : 2);
    if (pressed_) return base() + 2;
    if (hover_) return base() + 1;
    return base();
}

void CGraphButton::draw(uint32_t tickMs) {
    if (!visible_ || !page_ || !sprite_) return;
    drawFrame(frame(), tickMs);
    // The tooltip is drawn only while the button is hovered.
    if (hover_ && !tooltip_.empty()) drawTooltip();
}

void CGraphButton::drawFrame(int f, uint32_t tickMs) {
    // Animated buttons pass the tick so the frame's animation advances with time.
    if (animated_)
        page_->drawAnimation(x_, y_, sprite_, f, tickMs, true, 0, 31, 0);
    else
        page_->drawFrame(x_, y_, sprite_, f);
}

void CGraphButton::drawTooltip() {
    // Example: "OK" counts 2 units, giving a width of 12 * 2 + 12 + 10 = 46.
    const int w = kTooltipCharWidth * textUnits(tooltip_) + kTooltipCharWidth + 10;
    const int h = kTooltipHeight + 4;
    // Clamped so the tooltip stays on the page horizontally.
    int left = std::clamp(mouseX_ + 10 - 5, 0, std::max(0, page_->width() - w));
    int top = mouseY_ + 25 - 2;
    // A tooltip that would run off the bottom goes 20 pixels above the button, or 20 above the
    // mouse when the button is too near the top.
    if (top + h > page_->height()) top = y_ - 20 >= 0 ? y_ - 20 : std::max(0, mouseY_ - 20);
    page_->fillRect(left, top, left + w - 1, top + h - 1, kTooltipColour);
    if (tooltipFont_)
        tooltipFont_->draw(*page_, left + 5 + kTooltipCharWidth / 2, top + 2, tooltip_, kTooltipInk);
}

void CGraphCheckButton::onButtonUp(int x, int y) {
    const bool click = pressed_ && contains(x, y);
    pressed_ = false;
    if (!click) return;
    // The state flips before the command is sent, so the owner reads the new state.
    checked_ = !checked_;
    sendCommand();
}

int CGraphCheckButton::frame() const {
    // A checked, enabled button shows the hover frame; a disabled one falls back to the disabled
    // frame.
    if (checked_ && enabled_) return base() + 1;
    return CGraphButton::frame();
}

CGraphRadioButton::~CGraphRadioButton() {
    // Leave the chain so no member points at this button.
    if (first_ == this) {
        // When the first button goes, every remaining member becomes the sole member of its own
        // group.
        for (CGraphRadioButton* b = next_; b;) {
            CGraphRadioButton* n = b->next_;
            b->first_ = b, b->next_ = nullptr;
            b = n;
        }
        return;
    }
    // Any other member unlinks itself from its predecessor in the chain.
    for (CGraphRadioButton* b = first_; b; b = b->next_)
        if (b->next_ == this) {
            b->next_ = next_;
            break;
        }
}

void CGraphRadioButton::joinGroup(CGraphRadioButton& first) {
    // Only a button not yet in any group can join, and joining itself is ignored; it is appended
    // at the chain's end.
    if (&first == this || first_ != this || next_) return;
    first_ = &first;
    CGraphRadioButton* last = &first;
    while (last->next_) last = last->next_;
    last->next_ = this;
}

int CGraphRadioButton::groupCount() const {
    int n = 0;
    for (const CGraphRadioButton* b = first_; b; b = b->next_) ++n;
    return n;
}

void CGraphRadioButton::checkOnly(CGraphRadioButton* chosen) {
    // Every member is set, so a null choice unchecks the whole group.
    for (CGraphRadioButton* b = first_; b; b = b->next_) b->checked_ = b == chosen;
}

void CGraphRadioButton::onButtonUp(int x, int y) {
    const bool click = pressed_ && contains(x, y);
    pressed_ = false;
    if (!click) return;
    checkOnly(this);
    sendCommand();
}

void CGraphRadioButton::setState(int i) {
    // Out-of-range indexes choose the first member; the walk starts from first_.
    if (i < 0 || i >= groupCount()) i = 0;
    CGraphRadioButton* b = first_;
    while (i-- > 0) b = b->next_;
    checkOnly(b);
}

int CGraphRadioButton::frame() const {
    if (checked_ && enabled_) return base() + 1;
    return CGraphButton::frame();
}

}  // namespace zembla
