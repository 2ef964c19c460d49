/*
 * Keeps the items and the chosen index, and shows the list in a DropList made in the top-level
 * window and refilled on each open. The user's choices go through choose or the arrow keys, which
 * notify the parent only when the choice actually changes; select never notifies.
 */
#include "controls/CComboBox.h"

#include <algorithm>

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr uint16_t kFace = 0x6318;
constexpr uint16_t kInk = 0x0000;
constexpr uint16_t kBack = 0x7FFF;
constexpr int kEditId = 1001;
// Returned by reference for any index out of range, so it must outlive every call.
const std::string kEmpty;
}  // namespace

CComboBox::CComboBox(bool editable) : editable_(editable) {}

// Destroying here lets onDestroy run while edit_ and list_ still exist.
CComboBox::~CComboBox() {
    destroy();
}

void CComboBox::setFont(Font* font) {
    font_ = font;
    edit_.setFont(font);
    list_.setFont(font);
    invalidate();
}

int CComboBox::addItem(std::string_view utf8) {
    items_.emplace_back(utf8);
    return itemCount() - 1;
}

// Closing first keeps an open list from showing rows that are gone; showChoice then empties the
// edit box.
void CComboBox::clearItems() {
    close();
    items_.clear();
    selected_ = kNone;
    showChoice();
}

const std::string& CComboBox::item(int index) const {
    return index >= 0 && index < itemCount() ? items_[index] : kEmpty;
}

void CComboBox::select(int index) {
    selected_ = index >= 0 && index < itemCount() ? index : kNone;
    showChoice();
}

std::string CComboBox::text() const {
    return editable_ ? edit_.text() : item(selected_);
}

void CComboBox::showChoice() {
    if (editable_ && edit_.exists()) edit_.setText(item(selected_));
    invalidate();
}

// Always closes; an unchanged or invalid index leaves the choice alone and sends nothing.
void CComboBox::choose(int index) {
    close();
    if (index == selected_ || index < 0 || index >= itemCount()) return;
    select(index);
    notifyParent(kNotifySelChange);
}

void CComboBox::onCreate() {
    if (!editable_) return;
    // The edit box leaves the arrow free: a 120-wide box gets a 104-wide edit.
    edit_.create(*this, Rect::ofSize(0, 0, rect().width() - kArrowWidth, rect().height()), true, kEditId);
    edit_.setFont(font_);
}

void CComboBox::onDestroy() {
    // The list is a child of the top-level window, not of the box, so it is destroyed here
    // explicitly.
    list_.destroy();
    edit_.destroy();
}

// --- The list ------------------------------------------------------------------

void CComboBox::open() {
    if (isOpen() || items_.empty() || !exists()) return;
    Window* top = topLevel();
    list_.clear();
    for (const std::string& s : items_) list_.addRow(s);
    const int rows = std::min(maxRows_, itemCount());
    const Rect box = screenRect();
    const Rect within = top->screenRect();
    const int height = rows * list_.rowHeight() + 2;
    int y = box.bottom;
    // Flips above only when below overflows and above fits: box 280 to 300, list 130, window
    // bottom 400 gives 430 > 400, so y = 150 when the window top is at most 150.
    if (y + height > within.bottom && box.top - height >= within.top) y = box.top - height;
    const Rect place = Rect::ofSize(box.left - within.left, y - within.top, box.width(), height);
    if (list_.exists())
        list_.move(place);
    else
        list_.create(*top, place, false);
    list_.setFont(font_);
    list_.select(selected_);
    list_.ensureVisible(selected_);
    list_.bringToTop();
    list_.show(true);
    list_.setFocus();
}

void CComboBox::close() {
    if (!isOpen()) return;
    const bool hadFocus = list_.hasFocus();
    list_.show(false);
    // Focus goes back only when the list held it, so a click elsewhere keeps its new focus.
    if (hadFocus) {
        if (editable_)
            edit_.setFocus();
        else
            setFocus();
    }
}

void CComboBox::DropList::onMouseDown(const MouseEvent& e) {
    const int row = rowAt(e.pos);
    if (row == kNone) return;
    owner_.choose(row);
}

bool CComboBox::DropList::onKeyDown(const KeyEvent& e) {
    if (e.key == kKeyReturn) {
        owner_.choose(selected());
        return true;
    }
    if (e.key == kKeyEscape) {
        owner_.close();
        return true;
    }
    return CListControl::onKeyDown(e);
}

void CComboBox::DropList::onFocusChange(bool gained, Window* other) {
    // Hides without choosing, so losing focus never changes the choice.
    if (!gained && isVisible()) show(false);
}

// --- The box -------------------------------------------------------------------

void CComboBox::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft || !isEnabledDeep()) return;
    // A click while open only closes; a plain box opens from anywhere, an editable one only from
    // the arrow.
    if (isOpen()) {
        close();
        return;
    }
    if (!editable_) setFocus();
    if (!editable_ || e.pos.x >= rect().width() - kArrowWidth) open();
}

bool CComboBox::onKeyDown(const KeyEvent& e) {
    if (e.key == kKeyF4 || ((e.mods & kModAlt) && e.key == kKeyDown)) {
        open();
        return true;
    }
    if (editable_ || itemCount() == 0) return false;
    if (e.key == kKeyDown || e.key == kKeyUp) {
        const int step = e.key == kKeyDown ? 1 : -1;
        // With nothing chosen either key goes to row 0; stepping past either end is clamped and
        // sends nothing.
        const int next = std::clamp(selected_ == kNone ? 0 : selected_ + step, 0, itemCount() - 1);
        if (next != selected_) {
            select(next);
            notifyParent(kNotifySelChange);
        }
        return true;
    }
    return false;
}

void CComboBox::onCommand(int id, int notifyCode, Window* from) {
    // The edit box's notices go on to our parent as if they were ours.
    if (from == &edit_) notifyParent(notifyCode);
}

void CComboBox::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kBack);
    ctx.page.rect(b.left, b.top, b.right - 1, b.bottom - 1, kInk);
    // The arrow button: a face with a small triangle pointing down.
    const int ax = b.right - kArrowWidth;
    ctx.page.fillRect(ax, b.top + 1, b.right - 2, b.bottom - 2, kFace);
    ctx.page.vline(ax, b.top, b.height(), kInk);
    const int cx = ax + kArrowWidth / 2, cy = b.top + b.height() / 2 - 2;
    // Rows 7, 5, 3 and 1 wide, each one lower and one further right, form the triangle.
    for (int i = 0; i < 4; ++i) ctx.page.hline(cx - 3 + i, cy + i, 7 - 2 * i, kInk);
    if (editable_ || !font_ || selected_ == kNone) return;
    const bool focused = hasFocus();
    // Centres the text: a 20-high box with 12-high lines puts it 4 below the top.
    const int y = b.top + (b.height() - font_->lineHeight()) / 2;
    if (focused) ctx.page.fillRect(b.left + 2, b.top + 2, ax - 2, b.bottom - 3, 0x0010);
    font_->draw(ctx.page, b.left + 3, y, items_[selected_], focused ? kBack : kInk);
}

}  // namespace zembla
