/*
 * Shows a fixed-width list of at most kMaxItems items as a child of the owner's top-level window.
 * track copies the items, places the box inside that window, creates or moves it, then takes the
 * capture and the focus. The mouse handlers map points to rows with itemAt, keep hovered_ for the
 * highlight and use armed_ to skip the first release. Choosing an item, clicking outside and
 * pressing Escape all go through close, which only hides the window.
 */
#include "controls/CPopupMenu.h"

#include <algorithm>

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kBack = 0x7FFF;       // white
constexpr uint16_t kFrame = 0x294A;      // dark grey
constexpr uint16_t kHighlight = 0x2D7F;  // soft blue
constexpr uint16_t kInk = 0x0842;
constexpr uint16_t kGreyInk = 0x5294;
constexpr uint16_t kHighlightInk = 0x7FFF;
}  // namespace

CPopupMenu::~CPopupMenu() {
    destroy();
}

bool CPopupMenu::track(Window& owner, Point pagePos, std::span<const Item> items, Font* font) {
    // An already open menu first gives up its capture.
    close();
    // Extra items are dropped: ten items show eight.
    count_ = static_cast<int>(std::min<size_t>(items.size(), kMaxItems));
    if (count_ == 0) return false;
    std::copy_n(items.begin(), count_, items_.begin());
    owner_ = &owner;
    font_ = font;
    hovered_ = -1;
    armed_ = false;
    Window* top = owner.topLevel();
    const Point at = top->toLocal(pagePos);
    const int w = kWidth + 2, h = count_ * kItemHeight + 2;
    // With a 640x480 window and 5 items the box is 122x102, so a click at x=600 opens it at x=518.
    // max(0, …) pins the box at 0 when the window is smaller than the box.
    const int x = std::clamp(at.x, 0, std::max(0, top->rect().width() - w));
    const int y = std::clamp(at.y, 0, std::max(0, top->rect().height() - h));
    const Rect r = Rect::ofSize(x, y, w, h);
    // The menu must be a child of this top window, so a menu created under another one is built
    // again.
    if (exists() && parent() != top) destroy();
    if (exists())
        move(r);
    else if (!create(*top, r, false))
        return false;
    show(true);
    bringToTop();
    // The capture sends clicks outside the box to onMouseDown, which closes the menu.
    setCapture();
    setFocus();
    return true;
}

// Hidden, not destroyed: a menu closes from inside its own mouse handlers.
void CPopupMenu::close() {
    if (!isOpen()) return;
    releaseCapture();
    show(false);
}

int CPopupMenu::itemAt(Point local) const {
    // The one-pixel frame belongs to no item; at y=45 the index is (45-1)/20 = 2, the third item.
    if (local.x < 1 || local.x >= kWidth + 1 || local.y < 1) return -1;
    const int i = (local.y - 1) / kItemHeight;
    return i < count_ ? i : -1;
}

void CPopupMenu::choose(int index) {
    // Local copies keep the command and the owner intact even if the owner's handler calls track
    // again and overwrites items_ and owner_.
    Window* owner = owner_;
    const Item item = items_[size_t(index)];
    close();
    // Only the low 16 bits of the command are sent.
    if (owner && owner->exists()) owner->sendMessage(kMsgCommand, uintptr_t(item.command & 0xFFFF), 0);
}

void CPopupMenu::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBack);
    ctx.page.rect(b.left, b.top, b.right - 1, b.bottom - 1, kFrame);
    for (int i = 0; i < count_; ++i) {
        const Item& it = items_[size_t(i)];
        const int top = b.top + 1 + i * kItemHeight;
        // A disabled item is never highlighted, even under the cursor.
        const bool lit = i == hovered_ && it.enabled;
        if (lit) ctx.page.fillRect(b.left + 1, top, b.right - 2, top + kItemHeight - 1, kHighlight);
        if (font_)
            font_->draw(ctx.page, b.left + 10, top + (kItemHeight - font_->lineHeight()) / 2, it.text,
                        lit ? kHighlightInk : (it.enabled ? kInk : kGreyInk));
    }
}

void CPopupMenu::onMouseMove(const MouseEvent& e) {
    const int i = itemAt(e.pos);
    if (i != hovered_) {
        hovered_ = i;
        invalidate();
    }
    armed_ = true;
}

void CPopupMenu::onMouseDown(const MouseEvent& e) {
    // The rect is shifted to local coordinates. A press on the frame stays inside it, so it arms
    // the menu instead of closing it.
    if (itemAt(e.pos) < 0 && !rect().offset(-rect().left, -rect().top).contains(e.pos)) {
        close();
        return;
    }
    armed_ = true;
}

void CPopupMenu::onMouseUp(const MouseEvent& e) {
    // Without a move or a press since opening, the release of the opening click is ignored.
    if (!armed_) return;
    const int i = itemAt(e.pos);
    // A release over a disabled item or over the frame leaves the menu open.
    if (i >= 0 && items_[size_t(i)].enabled) choose(i);
}

bool CPopupMenu::onKeyDown(const KeyEvent& e) {
    // Other keys return false so they are handled elsewhere.
    if (e.key != kKeyEscape) return false;
    close();
    return true;
}

}  // namespace zembla
