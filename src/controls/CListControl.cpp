/*
 * Implements a list window of rows of text cells in columns of fixed width, with an optional
 * header and an optional icon per row cut from a strip image. selected_ and top_ are row indexes
 * that are adjusted as rows are removed or cleared, and setTopRow clamps top_ so the last page
 * stays full. Row geometry comes from rowHeight, which depends on the font and the icon strip.
 * Mouse, wheel and key handlers map onto rows through rowAt and visibleRows and report to the
 * parent with notify codes. Painting draws the header, then only rows meeting the clip.
 */
#include "controls/CListControl.h"

#include <algorithm>

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

namespace {
constexpr int kCellPad = 2;
// Returned by reference for missing cells, so the reference stays valid after the call.
const std::string kEmpty;
}  // namespace

void CListControl::setFont(Font* font) {
    font_ = font;
    invalidate();
}

void CListControl::setColours(const Colours& c) {
    colours_ = c;
    invalidate();
}

void CListControl::setIcons(const CPage* strip, int iconWidth, uint16_t key) {
    // A strip without pixels, or a width of zero or less, turns icons off and sets the icon width
    // to 0.
    icons_ = strip && strip->hasPixels() && iconWidth > 0 ? strip : nullptr;
    iconWidth_ = icons_ ? iconWidth : 0;
    iconKey_ = key;
    invalidate();
}

void CListControl::addColumn(std::string_view title, int width) {
    // Negative widths are stored as 0.
    columns_.push_back({std::string(title), std::max(0, width)});
    invalidate();
}

void CListControl::setHeaderVisible(bool on) {
    header_ = on;
    invalidate();
}

int CListControl::addRow(std::string_view firstCell, int icon) {
    // A new row holds only its first cell; later cells appear through setCell.
    rows_.push_back({{std::string(firstCell)}, icon});
    invalidate();
    return rowCount() - 1;
}

void CListControl::setCell(int row, int column, std::string_view utf8) {
    // With no columns defined, only column 0 is accepted.
    if (!validRow(row) || column < 0 || column >= std::max<int>(1, columns_.size())) return;
    auto& cells = rows_[row].cells;
    // Missing cells up to the column are filled with empty strings.
    if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
    cells[column].assign(utf8);
    invalidate();
}

const std::string& CListControl::cell(int row, int column) const {
    if (!validRow(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size())) return kEmpty;
    return rows_[row].cells[column];
}

void CListControl::setIcon(int row, int icon) {
    if (!validRow(row)) return;
    rows_[row].icon = icon;
    invalidate();
}

int CListControl::icon(int row) const {
    return validRow(row) ? rows_[row].icon : kNone;
}

void CListControl::removeRow(int row) {
    if (!validRow(row)) return;
    rows_.erase(rows_.begin() + row);
    // The selection follows its row down by one, or is dropped when its row is removed.
    if (selected_ == row)
        selected_ = kNone;
    else if (selected_ > row)
        --selected_;
    // Re-clamps top_ now that there is one row fewer.
    setTopRow(top_);
    invalidate();
}

void CListControl::clear() {
    rows_.clear();
    selected_ = kNone;
    top_ = 0;
    invalidate();
}

void CListControl::select(int row) {
    if (!validRow(row)) row = kNone;
    if (row == selected_) return;
    selected_ = row;
    invalidate();
}

void CListControl::setTopRow(int row) {
    // Example: 20 rows with 6 visible give a last top row of 14.
    const int last = std::max(0, rowCount() - visibleRows());
    row = std::clamp(row, 0, last);
    if (row == top_) return;
    top_ = row;
    invalidate();
}

void CListControl::ensureVisible(int row) {
    if (!validRow(row)) return;
    // Example: top 0, 6 visible, row 8 moves the top to 3 so row 8 is the bottom row.
    if (row < top_)
        setTopRow(row);
    else if (row >= top_ + visibleRows())
        setTopRow(row - visibleRows() + 1);
}

int CListControl::rowHeight() const {
    // Falls back to 12 pixels without a font. Example: a 14-pixel font with 16-pixel icons gives
    // 18.
    const int text = font_ ? font_->lineHeight() : 12;
    const int picture = icons_ ? icons_->height() : 0;
    return std::max(text, picture) + 2;
}

int CListControl::headerHeight() const {
    return header_ ? rowHeight() + 2 : 0;
}

int CListControl::visibleRows() const {
    // At least 1, even in a box too short for a whole row.
    return std::max(1, (rect().height() - headerHeight()) / rowHeight());
}

int CListControl::rowAt(Point local) const {
    const int y = local.y - headerHeight();
    // Points in the header, left or right of the box, or below the last row give kNone.
    if (y < 0 || local.x < 0 || local.x >= rect().width()) return kNone;
    const int row = top_ + y / rowHeight();
    return validRow(row) ? row : kNone;
}

// --- Input ---------------------------------------------------------------------

void CListControl::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    setFocus();
    const int row = rowAt(e.pos);
    if (row == kNone) return;
    select(row);
    notifyParent(kNotifyClick);
}

void CListControl::onDoubleClick(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    const int row = rowAt(e.pos);
    if (row == kNone) return;
    select(row);
    notifyParent(kNotifyDoubleClick);
}

void CListControl::onMouseWheel(const MouseEvent& e) {
    // Each wheel notch scrolls 3 rows; a positive wheelY moves toward row 0.
    setTopRow(top_ - e.wheelY * 3);
}

bool CListControl::onKeyDown(const KeyEvent& e) {
    // An empty list leaves all keys to the parent.
    if (rows_.empty()) return false;
    int row = selected_;
    switch (e.key) {
        case kKeyUp:
            // With no selection, Up and Down both pick row 0.
            row = selected_ == kNone ? 0 : selected_ - 1;
            break;
        case kKeyDown:
            row = selected_ == kNone ? 0 : selected_ + 1;
            break;
        case kKeyPageUp:
            row = selected_ - visibleRows();
            break;
        case kKeyPageDown:
            row = selected_ + visibleRows();
            break;
        case kKeyHome:
            row = 0;
            break;
        case kKeyEnd:
            row = rowCount() - 1;
            break;
        default:
            return false;
    }
    // Clamping keeps Up at row 0, Down at the last row, and page moves within the list.
    row = std::clamp(row, 0, rowCount() - 1);
    ensureVisible(row);
    // The row is scrolled into view even when it is already selected, but the parent hears
    // kNotifySelect only when the selection changes.
    if (row != selected_) {
        select(row);
        notifyParent(kNotifySelect);
    }
    return true;
}

// --- Drawing -------------------------------------------------------------------

void CListControl::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, colours_.background);
    if (!font_) return;
    if (header_) {
        ctx.page.fillRect(b.left, b.top, b.right - 1, b.top + headerHeight() - 1, colours_.header);
        int x = b.left;
        for (const Column& c : columns_) {
            font_->draw(ctx.page, x + kCellPad, b.top + 1, c.title, colours_.text);
            x += c.width;
            // A separator line closes each column's header at its right edge.
            ctx.page.vline(x - 1, b.top, headerHeight(), colours_.text);
        }
    }
    const int h = rowHeight();
    for (int row = top_, y = b.top + headerHeight(); row < rowCount() && y < ctx.clip.bottom; ++row, y += h) {
        // Rows wholly above the clip are skipped, and the loop stops at the clip's bottom.
        if (y + h > ctx.clip.top) drawRow(ctx, row, y);
    }
}

void CListControl::drawRow(PaintContext& ctx, int row, int y) {
    const Rect& b = ctx.bounds;
    const int h = rowHeight();
    const bool selected = row == selected_;
    if (selected) ctx.page.fillRect(b.left, y, b.right - 1, y + h - 1, colours_.selection);
    const uint16_t ink = selected ? colours_.selectedText : colours_.text;
    // The text is centred vertically in the row.
    const int textY = y + (h - font_->lineHeight()) / 2;
    int x = b.left;
    const Row& r = rows_[row];
    // Without columns, one column spans the whole width.
    const size_t columns = std::max<size_t>(1, columns_.size());
    // A row with fewer cells than columns draws only the cells it has.
    for (size_t c = 0; c < columns && c < r.cells.size(); ++c) {
        int textX = x + kCellPad;
        if (c == 0 && icons_) {
            // The icon sits in the first column, and that cell's text starts after it.
            drawIcon(ctx, r.icon, textX, y + (h - icons_->height()) / 2);
            textX += iconWidth_ + kCellPad;
        }
        const int width = columns_.empty() ? b.width() : columns_[c].width;
        // Each cell stays inside its column.
        const CPage::ClipRect saved = ctx.page.clipRect();
        // The cell's clip is its column cut to the paint clip; a column wholly outside the clip
        // draws nothing.
        const int right = std::min(x + width - 1, ctx.clip.right - 1);
        if (right >= std::max(x, ctx.clip.left)) {
            ctx.page.setClip(std::max(x, ctx.clip.left), ctx.clip.top, right, ctx.clip.bottom - 1);
            font_->draw(ctx.page, textX, textY, r.cells[c], ink);
            // The page's own clip is restored so the next cell and the caller are unaffected.
            ctx.page.setClip(saved.left, saved.top, saved.right, saved.bottom);
        }
        x += width;
    }
}

void CListControl::drawIcon(PaintContext& ctx, int icon, int x, int y) {
    // Icons past the strip are skipped: a 64-pixel strip with 16-pixel icons holds icons 0 to 3.
    if (icon < 0 || (icon + 1) * iconWidth_ > icons_->width()) return;
    const int sx = icon * iconWidth_;
    // Pixels are written straight into the page, so the clip is first cut to the page's bounds.
    const Rect clip = ctx.clip.intersect({0, 0, ctx.page.width(), ctx.page.height()});
    for (int row = 0; row < icons_->height(); ++row) {
        const int py = y + row;
        if (py < clip.top || py >= clip.bottom) continue;
        const uint16_t* src = icons_->pixels() + static_cast<size_t>(row) * icons_->pitchPixels() + sx;
        for (int col = 0; col < iconWidth_; ++col) {
            const int px = x + col;
            // Pixels equal to iconKey_ are transparent and leave the page unchanged.
            if (px < clip.left || px >= clip.right || src[col] == iconKey_) continue;
            ctx.page.pixels()[static_cast<size_t>(py) * ctx.page.pitchPixels() + px] = src[col];
        }
    }
}

}  // namespace zembla
