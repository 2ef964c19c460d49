/*
 * Keeps appended coloured text as a list of logical lines. Each line holds its bytes, colour runs
 * keyed by starting byte and its own wrapped rows, and the last line is always the open one that
 * appends extend. layout flattens the lines into rows_ whenever rowsValid_ is false, and painting,
 * scrolling and queries call it first. Positions are TextPos {serial, offset}, where a serial
 * counts lines since the start and firstSerial_ is the serial of lines_[0], so dropping old lines
 * does not shift the selection. Each change is wrapped in mark and restore, which note the text at
 * the top row and whether the view followed the end, then scroll back to it after a new layout.
 */
#include "controls/CRichEdit.h"

#include <algorithm>

#include "controls/EditBuffer.h"
#include "gfx/CPage.h"
#include "platform/Clipboard.h"
#include "platform/Font.h"

namespace zembla {

namespace {

// Inset in pixels on each side of the text area.
constexpr int kMargin = 2;

// Breaks one line (no line ends in it) into rows of at most maxWidth pixels:
// after the last blank that fits, or between two characters when a word is
// wider than the row. Blanks at a break hang past the row's end, so the next
// row starts with the next word; they belong to no row.
template <class Span>
void wrapRows(Font& font, std::string_view text, int maxWidth, std::vector<Span>& rows) {
    constexpr size_t kNone = std::string_view::npos;
    size_t rowStart = 0;
    size_t blanksStart = kNone;              // the blanks being read
    size_t wordStart = kNone, breakEnd = 0;  // the last word after blanks, and where its blanks began
    int width = 0, widthAtWord = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t charStart = pos;
        const char32_t c = nextCodePoint(text, pos);
        // Each code point is measured alone, so the pair spacing between characters is not
        // counted.
        const int advance = font.measure(text.substr(charStart, pos - charStart));
        if (c == ' ') {
            if (blanksStart == kNone) blanksStart = charStart;
            width += advance;
            // Each blank moves wordStart to just past itself, while breakEnd stays at the first
            // blank of the run, so a break drops the whole run.
            wordStart = pos, breakEnd = blanksStart, widthAtWord = width;
            continue;
        }
        blanksStart = kNone;
        // The charStart > rowStart test gives every row at least one character, even one wider
        // than maxWidth.
        if (width + advance > maxWidth && charStart > rowStart) {
            // Example with 10 px characters and maxWidth 45 on "ab cd": after the blank, width is
            // 30 with breakEnd 2 and wordStart 3. At 'd' the width would be 50, so row [0,2) is
            // emitted and width falls to 10, the width of "c".
            if (wordStart != kNone && breakEnd > rowStart) {
                rows.push_back({rowStart, breakEnd});
                rowStart = wordStart;
                width -= widthAtWord;
            } else {
                rows.push_back({rowStart, charStart});
                rowStart = charStart;
                width = 0;
            }
            // A blank before the new row start can no longer serve as a break.
            wordStart = kNone;
        }
        width += advance;
    }
    // The last row is always pushed, so an empty line still yields one empty row.
    rows.push_back({rowStart, text.size()});
}

}  // namespace

CRichEdit::CRichEdit() {
    // lines_ is never empty: clear and dropOldest always leave the open line.
    lines_.emplace_back();
}

CRichEdit::~CRichEdit() {
    destroy();
}

void CRichEdit::setFont(Font* font) {
    const ViewMark m = mark();
    font_ = font;
    // No width computed by layout is negative, so -1 forces a rewrap.
    wrapWidth_ = -1;  // every line is wrapped again
    rowsValid_ = false;
    restore(m);
}

void CRichEdit::setBackground(Rgb colour) {
    background_ = colour.to555();
    invalidate();
}

void CRichEdit::setSelectionColours(uint16_t background, uint16_t text) {
    selectionBack_ = background;
    selectionText_ = text;
    invalidate();
}

void CRichEdit::setMaxLines(size_t lines) {
    const ViewMark m = mark();
    maxLines_ = std::max<size_t>(1, lines);
    if (logicalLineCount() > maxLines_) dropOldest(logicalLineCount() - maxLines_);
    restore(m);
}

// --- Content -------------------------------------------------------------------

void CRichEdit::append(std::string_view utf8, Rgb colour) {
    const ViewMark m = mark();
    for (size_t pos = 0;;) {
        const size_t end = utf8.find('\n', pos);
        // "a\nb" appends "a", ends the line, then appends "b"; a trailing '\n' leaves an empty
        // open line.
        appendPiece(utf8.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos),
                    colour);
        if (end == std::string_view::npos) break;
        endLine();
        pos = end + 1;
    }
    // The open line may have just become a line of its own.
    if (logicalLineCount() > maxLines_) dropOldest(logicalLineCount() - maxLines_);
    restore(m);
}

void CRichEdit::appendPiece(std::string_view text, Rgb colour) {
    Line& line = lines_.back();
    for (size_t pos = 0; pos < text.size();) {
        // '\r' bytes are skipped; the text between them is appended.
        const size_t cr = std::min(text.find('\r', pos), text.size());
        if (cr > pos) {
            const auto start = static_cast<uint32_t>(line.text.size());
            // A new run starts only when the colour changes, so appends in the same colour share
            // one run.
            if (line.runs.empty() || !(line.runs.back().colour == colour))
                line.runs.push_back({start, colour});
            line.text.append(text.substr(pos, cr - pos));
            line.wrapped = false;
            rowsValid_ = false;
        }
        pos = cr + 1;
    }
}

void CRichEdit::endLine() {
    lines_.emplace_back();
    rowsValid_ = false;
    // Checked at every line end, so a text of many short lines never holds
    // more than the cap at once.
    if (lines_.size() - 1 > maxLines_) dropOldest(1);
}

void CRichEdit::dropOldest(size_t lines) {
    lines = std::min(lines, lines_.size() - 1);  // the open line stays
    for (size_t i = 0; i < lines; ++i) lines_.pop_front();
    // Advancing firstSerial_ keeps the serials of the remaining lines unchanged.
    firstSerial_ += lines;
    if (lines) rowsValid_ = false;
}

void CRichEdit::clear() {
    // Skipping all old serials makes any stale position clamp to the start.
    firstSerial_ += lines_.size();
    lines_.clear();
    lines_.emplace_back();
    rows_.clear();
    rowsValid_ = false;
    anchor_ = caret_ = TextPos{firstSerial_, 0};
    selecting_ = false;
    topRow_ = 0;
    following_ = true;
    layout();
    notifyIfMoved();
    invalidate();
}

void CRichEdit::trimToRows(size_t rows) {
    const ViewMark m = mark();
    layout();
    size_t total = rows_.size(), drop = 0;
    while (total > rows && drop + 1 < lines_.size()) total -= lines_[drop++].rows.size();
    dropOldest(drop);
    restore(m);
}

size_t CRichEdit::logicalLineCount() const {
    // An empty open line is not counted.
    return lines_.size() - (lines_.back().text.empty() ? 1 : 0);
}

std::string CRichEdit::plainText() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].text;
        if (i + 1 < lines_.size()) out += '\n';
    }
    return out;
}

// --- Keeping the view across changes -----------------------------------------------

CRichEdit::ViewMark CRichEdit::mark() const {
    // rows_ still describes the lines as they are (only a new width or font
    // may have made it stale), so the top row names its text.
    TextPos top{firstSerial_, 0};
    // When topRow_ is out of range, the mark names the start of the first line.
    if (topRow_ >= 0 && static_cast<size_t>(topRow_) < rows_.size())
        top = {firstSerial_ + rows_[topRow_].line, rows_[topRow_].start};
    return {top, following_};
}

void CRichEdit::restore(const ViewMark& m) {
    layout();
    // A following view returns to the end only when autoScroll_ is on; otherwise it returns to the
    // row holding the marked text.
    const int top = autoScroll_ && m.following ? maxTopRow() : rowOf(m.top);
    topRow_ = std::clamp(top, 0, maxTopRow());
    following_ = topRow_ >= maxTopRow();
    // Anchor and caret are clamped into the lines that remain after drops.
    anchor_ = clampPos(anchor_);
    caret_ = clampPos(caret_);
    notifyIfMoved();
    invalidate();
}

int CRichEdit::rowOf(const TextPos& p) const {
    // A position in a dropped line maps to row 0.
    if (p.serial < firstSerial_ || rows_.empty()) return 0;
    const uint64_t line = p.serial - firstSerial_;
    // The last row starting at or before the place.
    auto after = std::upper_bound(rows_.begin(), rows_.end(), std::pair(line, p.offset),
                                  [](const std::pair<uint64_t, size_t>& v, const RowRef& r) {
                                      return v.first < r.line || (v.first == r.line && v.second < r.start);
                                  });
    // With rows starting at (0,0), (0,40) and (1,0), position (0,50) gets upper_bound index 2, so
    // row 1.
    return after == rows_.begin() ? 0 : static_cast<int>(after - rows_.begin()) - 1;
}

void CRichEdit::notifyIfMoved() {
    // The parent hears kNotifyScroll only when the top row or the row count has changed.
    if (notifiedTop_ == topRow_ && notifiedRows_ == rows_.size()) return;
    notifiedTop_ = topRow_;
    notifiedRows_ = rows_.size();
    if (exists()) notifyParent(kNotifyScroll);
}

// --- Layout ----------------------------------------------------------------------

void CRichEdit::layout() {
    // Without a font the width is 0 and each line stays one row. With a font the width is at least
    // 1.
    const int width = font_ ? std::max(1, rect().width() - 2 * kMargin) : 0;
    if (width != wrapWidth_) {
        wrapWidth_ = width;
        for (Line& line : lines_) line.wrapped = false;
        rowsValid_ = false;
    }
    if (rowsValid_) return;
    rows_.clear();
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (i + 1 == lines_.size() && line.text.empty()) break;  // nothing typed after the last line end
        if (!line.wrapped) wrapLine(line);
        // rows_ stores indices into lines_, which is why a drop from the front must mark the rows
        // stale.
        for (const Span& s : line.rows)
            rows_.push_back(
                {static_cast<uint32_t>(i), static_cast<uint32_t>(s.start), static_cast<uint32_t>(s.end)});
    }
    rowsValid_ = true;
}

void CRichEdit::wrapLine(Line& line) {
    line.rows.clear();
    if (font_)
        wrapRows(*font_, line.text, wrapWidth_, line.rows);
    else
        line.rows.push_back({0, line.text.size()});
    line.wrapped = true;
}

int CRichEdit::rowHeight() const {
    // At least 1, since visibleLineCount and posAt divide by it.
    return font_ ? std::max(1, font_->lineHeight()) : 1;
}

int CRichEdit::visibleLineCount() const {
    return std::max(1, (rect().height() - 2 * kMargin) / rowHeight());
}

int CRichEdit::maxTopRow() {
    layout();
    // With 30 rows and 10 visible, the top row can reach 20.
    return std::max(0, static_cast<int>(rows_.size()) - visibleLineCount());
}

// --- Rows and scrolling ----------------------------------------------------------

size_t CRichEdit::lineCount() {
    layout();
    return rows_.size();
}

std::string_view CRichEdit::lineText(size_t row) {
    layout();
    if (row >= rows_.size()) return {};
    const RowRef& r = rows_[row];
    return std::string_view(lines_[r.line].text).substr(r.start, r.end - r.start);
}

void CRichEdit::lineRuns(size_t row, std::vector<ColouredRun>& out) {
    out.clear();
    layout();
    if (row >= rows_.size()) return;
    const RowRef& r = rows_[row];
    const Line& line = lines_[r.line];
    const std::string_view text(line.text);
    for (size_t k = 0; k < line.runs.size(); ++k) {
        // Each run is clipped to the row: with runs at 0 and 10 and row [5,15), the pieces are
        // [5,10) and [10,15).
        const size_t from = std::max<size_t>(line.runs[k].start, r.start);
        const size_t to =
            std::min<size_t>(k + 1 < line.runs.size() ? line.runs[k + 1].start : text.size(), r.end);
        if (from < to) out.push_back({text.substr(from, to - from), line.runs[k].colour});
    }
}

void CRichEdit::scrollTo(int row) {
    setTop(row);
}

void CRichEdit::scrollToEnd() {
    setTop(maxTopRow());
}

bool CRichEdit::atEnd() {
    return topRow_ >= maxTopRow();
}

void CRichEdit::setTop(int row) {
    const int last = maxTopRow();
    topRow_ = std::clamp(row, 0, last);
    // following_ is true at the end, so later appends through restore keep scrolling to the end.
    following_ = topRow_ >= last;
    notifyIfMoved();
    invalidate();
}

// --- Selection -------------------------------------------------------------------

CRichEdit::TextPos CRichEdit::clampPos(TextPos p) const {
    // Before the first line, a position becomes the start; past the last, the end of the open
    // line. Otherwise the offset is capped at the line's length.
    if (p.serial < firstSerial_) return {firstSerial_, 0};
    const uint64_t last = firstSerial_ + lines_.size() - 1;
    if (p.serial > last) return {last, lines_.back().text.size()};
    p.offset = std::min(p.offset, lines_[p.serial - firstSerial_].text.size());
    return p;
}

std::pair<CRichEdit::TextPos, CRichEdit::TextPos> CRichEdit::selection() const {
    // anchor_ and caret_ may be in either order; the pair comes back start first.
    return {std::min(anchor_, caret_), std::max(anchor_, caret_)};
}

void CRichEdit::selectAll() {
    anchor_ = {firstSerial_, 0};
    caret_ = {firstSerial_ + lines_.size() - 1, lines_.back().text.size()};
    invalidate();
}

void CRichEdit::clearSelection() {
    anchor_ = caret_;
    invalidate();
}

std::string CRichEdit::selectedText() const {
    const auto [a, b] = selection();
    std::string out;
    // Walks each line from the start serial to the end serial, with a '\n' between lines.
    for (uint64_t s = a.serial; s <= b.serial; ++s) {
        const std::string& text = lines_[s - firstSerial_].text;
        const size_t from = s == a.serial ? a.offset : 0;
        const size_t to = s == b.serial ? b.offset : text.size();
        out.append(text, from, to - from);
        if (s != b.serial) out += '\n';
    }
    return out;
}

void CRichEdit::copy() const {
    if (hasSelection()) Clipboard::setText(selectedText());
}

CRichEdit::TextPos CRichEdit::posAt(Point local) {
    layout();
    // Without rows, the start of the open line is returned.
    if (rows_.empty()) return {firstSerial_ + lines_.size() - 1, 0};
    const int dy = local.y - kMargin;
    // A point above the margin means the row above the top. With rowHeight 16, y=40 gives dy 38,
    // two rows below the top. The result is clamped to existing rows.
    const int row =
        std::clamp(topRow_ + (dy < 0 ? -1 : dy / rowHeight()), 0, static_cast<int>(rows_.size()) - 1);
    const RowRef& r = rows_[row];
    const std::string_view text(lines_[r.line].text);
    const uint64_t serial = firstSerial_ + r.line;
    if (!font_) return {serial, r.start};
    const int x = local.x - kMargin;
    int acc = 0;
    for (size_t pos = r.start; pos < r.end;) {
        const size_t next = EditBuffer::nextBoundary(text, pos);
        const int advance = font_->measure(text.substr(pos, next - pos));
        // The caret goes before the first character whose midpoint lies right of x. With 8 px
        // characters and x=13, the midpoints are 4 and 12, so the result is the third character's
        // offset.
        if (x < acc + advance / 2) return {serial, pos};
        acc += advance;
        pos = next;
    }
    // A point past the row's last character takes the row end.
    return {serial, r.end};
}

// --- Input -----------------------------------------------------------------------

void CRichEdit::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    setFocus();
    caret_ = posAt(e.pos);
    // With Shift the old anchor stays, so the click extends the selection.
    if (!(e.mods & kModShift)) anchor_ = caret_;
    selecting_ = true;
    setCapture();
    invalidate();
}

void CRichEdit::onMouseMove(const MouseEvent& e) {
    // Only a drag that began with a left press here moves the caret.
    if (!selecting_ || !(e.buttons & 1)) return;
    caret_ = posAt(e.pos);
    invalidate();
}

void CRichEdit::onMouseUp(const MouseEvent& e) {
    if (!selecting_) return;
    selecting_ = false;
    releaseCapture();
}

void CRichEdit::onMouseWheel(const MouseEvent& e) {
    // A turn away from the user shows earlier lines.
    if (e.wheelY != 0) scrollBy(-e.wheelY * kWheelRows);
}

bool CRichEdit::onKeyDown(const KeyEvent& e) {
    constexpr int32_t kScanA = 4, kScanC = 6;
    const bool ctrl = e.mods & kModCtrl;
    // OR-ing 0x20 folds ASCII capitals to lower case, so Shift does not matter. Keys above 0x7F
    // fall back to the physical key's scancode.
    const int32_t letter = e.key | 0x20;
    if (ctrl && (letter == 'c' || (e.key > 0x7F && e.scancode == kScanC))) {
        copy();
        return true;
    }
    if (ctrl && (letter == 'a' || (e.key > 0x7F && e.scancode == kScanA))) {
        selectAll();
        return true;
    }
    switch (e.key) {
        case kKeyUp:
            scrollBy(-1);
            return true;
        case kKeyDown:
            scrollBy(1);
            return true;
        case kKeyPageUp:
            scrollBy(-visibleLineCount());
            return true;
        case kKeyPageDown:
            scrollBy(visibleLineCount());
            return true;
        case kKeyHome:
            // Plain Home and End are not handled and return false.
            if (!ctrl) return false;
            scrollToTop();
            return true;
        case kKeyEnd:
            if (!ctrl) return false;
            scrollToEnd();
            return true;
        default:
            return false;
    }
}

void CRichEdit::onFocusChange(bool gained, Window* other) {
    if (!gained) selecting_ = false;
    invalidate();  // the selection shows only with the focus
}

void CRichEdit::onMoved() {
    // A new width wraps again; the view keeps its text or its end.
    const ViewMark m = mark();
    // A new size can change the wrap width, so mark and restore rebuild the rows and keep the view
    // on its text.
    restore(m);
}

// --- Drawing ---------------------------------------------------------------------

void CRichEdit::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, background_);
    if (!font_) return;
    layout();
    const int height = rowHeight();
    // Drawing starts at topRow_. It stops below the clip or the bounds and skips rows above the
    // clip.
    for (size_t i = topRow_; i < rows_.size(); ++i) {
        const int y = b.top + kMargin + static_cast<int>(i - topRow_) * height;
        if (y >= ctx.clip.bottom || y >= b.bottom) break;
        if (y + height <= ctx.clip.top) continue;
        drawRow(ctx, rows_[i], b.left + kMargin, y);
    }
}

int CRichEdit::drawRow(PaintContext& ctx, const RowRef& row, int x, int y) {
    const Line& line = lines_[row.line];
    const std::string_view text(line.text);
    // The selected bytes of this line, shown only while the pane has the focus.
    size_t selFrom = row.end, selTo = row.end;
    if (hasFocus() && hasSelection()) {
        const auto [a, b] = selection();
        const uint64_t serial = firstSerial_ + row.line;
        if (serial >= a.serial && serial <= b.serial) {
            selFrom = serial == a.serial ? a.offset : 0;
            selTo = serial == b.serial ? b.offset : text.size();
        }
    }
    // The run holding the row's first byte.
    size_t k = 0;
    while (k + 1 < line.runs.size() && line.runs[k + 1].start <= row.start) ++k;
    for (size_t pos = row.start; pos < row.end && k < line.runs.size();) {
        const size_t runEnd = k + 1 < line.runs.size() ? line.runs[k + 1].start : text.size();
        // Each piece ends at the first of: run end, row end or next selection edge, so it has a
        // single colour and a single selection state.
        size_t next = std::min<size_t>(runEnd, row.end);
        if (pos < selFrom)
            next = std::min(next, selFrom);
        else if (pos < selTo)
            next = std::min(next, selTo);
        const std::string_view piece = text.substr(pos, next - pos);
        const bool selected = pos >= selFrom && pos < selTo;
        if (selected) {
            const int w = font_->measure(piece);
            ctx.page.fillRect(x, y, x + w - 1, y + font_->lineHeight() - 1, selectionBack_);
        }
        // draw's result is the advance, which moves x to the next piece.
        x += font_->draw(ctx.page, x, y, piece, selected ? selectionText_ : line.runs[k].colour.to555());
        pos = next;
        // Once the run's end is reached, the next piece uses the next run's colour.
        if (pos >= runEnd) ++k;
    }
    // Returns the x just past the last drawn piece.
    return x;
}

}  // namespace zembla
