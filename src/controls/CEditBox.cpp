/*
 * Implements an edit box window that keeps its text, caret and selection in an EditBuffer, and
 * lays them out, scrolls them and paints them with a Font. Input-method text arrives in
 * onTextInput and is held in pendingCommit_ until flushCommit hands it to commit. commit may put
 * it in order with the open composition before insertText stores it. Every change goes through
 * changed, which drops the cached lines, scrolls to the caret, moves the input-method rectangle
 * and notifies the parent. Key presses, composition updates and focus loss flush any held commit
 * before they act. lines_ is rebuilt lazily by layout whenever layoutValid_ is cleared.
 */
#include "controls/CEditBox.h"

#include <algorithm>
#include <cstring>

#include "controls/WrapLines.inl"
#include "gfx/CPage.h"
#include "platform/Clipboard.h"
#include "platform/Font.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

// Gap in pixels between the box's edge and its text on every side, so the usable width and height
// are each twice this smaller.
constexpr int kMargin = 2;
// SDL's text events carry at most 31 bytes, cut at a character boundary; a
// piece this long or longer may be followed by the rest of its commit.
constexpr size_t kHeldPiece = 28;
// Private message the box posts to itself so that held commit pieces are flushed after the text
// events already queued behind them.
constexpr uint32_t kMsgFlushCommit = kUserMessage + 0x3E1;

// True when every byte is below 0x80, that is, the UTF-8 text is plain ASCII; an empty string
// counts as ASCII.
bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<uint8_t>(c) < 0x80; });
}

// Caret-moving and editing keys: onKeyDown leaves these to the input method while a composition is
// open, and otherwise hands them to editKey.
bool isEditingKey(int32_t key) {
    switch (key) {
        case kKeyBackspace:
        case kKeyDelete:
        case kKeyReturn:
        case kKeyEscape:
        case kKeyLeft:
        case kKeyRight:
        case kKeyUp:
        case kKeyDown:
        case kKeyHome:
        case kKeyEnd:
        case kKeyPageUp:
        case kKeyPageDown:
            return true;
        default:
            return false;
    }
}

}  // namespace

CEditBox::CEditBox() = default;

CEditBox::~CEditBox() {
    destroy();
}

// A new font changes text widths and the line height, so the wrapped lines must be rebuilt before
// the next use.
void CEditBox::setFont(Font* font) {
    font_ = font;
    layoutValid_ = false;
    invalidate();
}

void CEditBox::setColours(const Colours& c) {
    colours_ = c;
    invalidate();
}

// Switching modes changes between a single span covering the whole text and wrapped lines, so the
// cached layout is dropped.
void CEditBox::setMultiLine(bool on) {
    buffer_.setMultiLine(on);
    layoutValid_ = false;
    invalidate();
}

// Turning read-only on during text input throws the open composition away without inserting it and
// switches input off. Turning it off while focused replays a focus gain, so input comes back on if
// the box is now editable.
void CEditBox::setReadOnly(bool on) {
    readOnly_ = on;
    if (on && textInputOn_) {
        composition_.clear();
        textInputOn_ = false;
        if (manager()) manager()->setTextInput(false);
    } else if (!on && hasFocus()) {
        onFocusChange(true, nullptr);
    }
    invalidate();
}

void CEditBox::setText(std::string_view utf8) {
    buffer_.setText(utf8);
    // changed(true) drops the layout and sends kNotifyChange to the parent.
    changed(true);
}

void CEditBox::select(size_t anchor, size_t caret) {
    buffer_.select(anchor, caret);
    // Only the selection moves, so the layout stays valid and the parent gets no change notice.
    changed(false);
}

// --- Text arriving ---------------------------------------------------------------

void CEditBox::onTextInput(const char* utf8) {
    // Commits to a read-only or disabled box are dropped rather than held.
    if (!editable()) return;
    const size_t n = std::strlen(utf8);
    pendingCommit_.append(utf8, n);
    // Example: a 45-byte commit of fifteen 3-byte characters arrives as 30 bytes and then 15. The
    // 30-byte piece is held and a flush is posted. The 15-byte piece is appended and flushes both
    // at once, so the posted flush later finds nothing to do.
    if (n < kHeldPiece) {
        flushCommit();
    } else if (!flushPosted_) {
        // The rest, if any, is already queued behind this piece; the flush
        // runs after it.
        flushPosted_ = true;
        postMessage(kMsgFlushCommit);
    }
}

// Returns 0 for every message. Clearing flushPosted_ before flushing lets the next long piece post
// a new flush.
intptr_t CEditBox::onMessage(const WindowMessage& m) {
    if (m.id == kMsgFlushCommit) {
        flushPosted_ = false;
        flushCommit();
    }
    return 0;
}

void CEditBox::flushCommit() {
    // The held text may already have gone in through a short piece, a key, a composition update or
    // focus loss.
    if (pendingCommit_.empty()) return;
    std::string text;
    // Swapping empties pendingCommit_ before commit runs, so nothing commit sets off sees the same
    // text still held.
    text.swap(pendingCommit_);
    commit(text);
}

void CEditBox::commit(std::string_view text) {
    // A syllable inserted ahead of time is checked against the very next commit only. If that
    // commit repeats it, the commit is dropped, and lateCommit_ is cleared either way.
    if (!lateCommit_.empty()) {
        const bool repeat = text == lateCommit_;
        lateCommit_.clear();
        if (repeat) return;
    }
    // Example: with 마 composing, "/" arrives. 마/ is inserted, lateCommit_ becomes 마, and the 마
    // commit that follows is dropped.
    if (!composition_.empty() && isAscii(text) && !isAscii(composition_)) {
        // The key that ended the syllable came first: the syllable goes in front.
        std::string joined = composition_;
        joined.append(text);
        lateCommit_.swap(composition_);
        composition_.clear();
        insertText(joined);
        return;
    }
    // In the usual case the commit is the composition's finished text, so the composition is
    // discarded rather than inserted as well.
    composition_.clear();
    insertText(text);
}

void CEditBox::insertText(std::string_view utf8) {
    // insert reports whether the text really changed; the caret and view are updated either way,
    // and only a real change notifies the parent.
    const bool textChanged = buffer_.insert(utf8);
    changed(textChanged);
}

void CEditBox::onTextEditing(const char* utf8, int cursor, int selectionLength) {
    // Held pieces go in first so they land at the caret ahead of the new composition.
    flushCommit();
    if (!editable()) return;
    composition_.assign(utf8);
    invalidate();
}

void CEditBox::onFocusChange(bool gained, Window* other) {
    if (gained) {
        if (editable() && manager()) {
            textInputOn_ = true;
            // Clearing inputRect_ makes the next caret rectangle differ from it, so
            // updateInputRect calls setTextInput(true, caret) and switches input on.
            inputRect_ = Rect{};
            updateInputRect();
        }
    } else {
        // Held pieces and any open composition are inserted before input is switched off, so
        // nothing typed is lost with the focus.
        flushCommit();
        lateCommit_.clear();
        if (!composition_.empty()) {
            // What the user saw typed stays typed.
            std::string open;
            open.swap(composition_);
            insertText(open);
        }
        // Ends a mouse drag, so a later move does not extend the selection in an unfocused box.
        selecting_ = false;
        if (textInputOn_ && manager()) manager()->setTextInput(false);
        textInputOn_ = false;
    }
    invalidate();
}

void CEditBox::onDestroy() {
    // Destroyed while focused: the focus goes without a notice, text input must not stay on.
    if (textInputOn_ && manager()) manager()->setTextInput(false);
    textInputOn_ = false;
}

void CEditBox::changed(bool textChanged) {
    // The layout is dropped before scrollToCaret, which rebuilds it, so scrolling and the input
    // rectangle both use the new lines.
    if (textChanged) layoutValid_ = false;
    scrollToCaret();
    updateInputRect();
    invalidate();
    if (textChanged) notifyParent(kNotifyChange);
}

// --- Keys and mouse ------------------------------------------------------------

bool CEditBox::onKeyDown(const KeyEvent& e) {
    flushCommit();
    // Any key ends the chance of matching a repeated late syllable.
    lateCommit_.clear();
    const bool editing = isEditingKey(e.key);
    // Returning true swallows the key so the parent does not act on it either.
    if (!composition_.empty() && editing) return true;  // the input method's
    if (editing) return editKey(e);
    // Ctrl+A selects everything whether or not a composition is open.
    if ((e.mods & kModCtrl) && (e.key == 'a' || e.key == 'A')) {
        buffer_.selectAll();
        changed(false);
        return true;
    }
    if ((e.mods & kModCtrl) && clipboardKey(e)) return true;
    // Printable keys arrive again as text; the parent does not get them.
    return e.key >= 0x20 && e.key < 0x7F && !(e.mods & (kModCtrl | kModAlt));
}

bool CEditBox::editKey(const KeyEvent& e) {
    const bool shift = e.mods & kModShift;
    const bool ctrl = e.mods & kModCtrl;
    // Home and End index lines_ directly, so the layout must be current first.
    layout();
    switch (e.key) {
        case kKeyLeft:
            buffer_.moveLeft(shift);
            break;
        case kKeyRight:
            buffer_.moveRight(shift);
            break;
        case kKeyUp:
            moveVertically(-1, shift);
            break;
        case kKeyDown:
            moveVertically(1, shift);
            break;
        case kKeyHome:
            buffer_.setCaret(ctrl ? 0 : lines_[lineOf(buffer_.caret())].start, shift);
            break;
        case kKeyEnd:
            buffer_.setCaret(ctrl ? buffer_.text().size() : lines_[lineOf(buffer_.caret())].end, shift);
            break;
        case kKeyPageUp:
        case kKeyPageDown: {
            // Example: height 100, margin 2 and line height 16 give (100 - 4) / 16 = 6 lines per
            // page. There is always at least 1, even without a font.
            const int page =
                std::max(1, (rect().height() - 2 * kMargin) / std::max(1, font_ ? font_->lineHeight() : 1));
            moveVertically(e.key == kKeyPageUp ? -page : page, shift);
            break;
        }
        case kKeyBackspace:
            // These return before the final changed(false), so only an actual erase sends a change
            // notice.
            if (editable()) changed(buffer_.eraseBackward());
            return true;
        case kKeyDelete:
            if (editable()) changed(buffer_.eraseForward());
            return true;
        case kKeyReturn:
            // Enter is inserted only by a multi-line box that wants it; everywhere else it goes to
            // the parent as kNotifyEnter.
            if (buffer_.multiLine() && wantReturn_) {
                if (editable()) insertText("\n");
            } else {
                notifyParent(kNotifyEnter);
            }
            return true;
        case kKeyEscape:
            notifyParent(kNotifyEscape);
            return true;
        default:
            return false;
    }
    // Movement keys end here: the view scrolls and the input rectangle follows the caret without a
    // change notice.
    changed(false);
    return true;
}

bool CEditBox::clipboardKey(const KeyEvent& e) {
    // By the key's character, or by its place on the keyboard when the
    // layout gives the key another character.
    constexpr int32_t kScanC = 6, kScanV = 25, kScanX = 27;
    // OR-ing 0x20 folds ASCII upper case to lower case: 'C' (0x43) becomes 'c' (0x63). The scan
    // codes are used only when the key's character lies outside ASCII.
    const int32_t k = e.key | 0x20;
    const bool composing = !composition_.empty();
    // Copying is allowed during a composition; cut and paste are still reported as handled but do
    // nothing then.
    if (k == 'c' || (e.key > 0x7F && e.scancode == kScanC)) {
        copy();
    } else if (k == 'x' || (e.key > 0x7F && e.scancode == kScanX)) {
        if (!composing) cut();
    } else if (k == 'v' || (e.key > 0x7F && e.scancode == kScanV)) {
        if (!composing) paste();
    } else {
        return false;
    }
    return true;
}

void CEditBox::copy() {
    // With no selection, copy leaves the clipboard untouched.
    if (buffer_.hasSelection()) Clipboard::setText(buffer_.selectedText());
}

void CEditBox::cut() {
    if (!editable() || !buffer_.hasSelection()) return;
    Clipboard::setText(buffer_.selectedText());
    changed(buffer_.eraseBackward());
}

void CEditBox::paste() {
    if (!editable()) return;
    const std::string text = Clipboard::text();
    // An empty clipboard inserts nothing and sends no change notice.
    if (!text.empty()) insertText(text);
}

void CEditBox::moveVertically(int lines, bool extend) {
    // Single-line and fontless boxes ignore Up, Down and the page keys beyond the final
    // changed(false).
    if (!buffer_.multiLine() || !font_) return;
    const size_t line = lineOf(buffer_.caret());
    const int x = xOf(lines_[line], buffer_.caret()) - scrollX_ + kMargin;
    const int target = std::clamp(static_cast<int>(line) + lines, 0, static_cast<int>(lines_.size()) - 1);
    const int y = kMargin + (target - topLine_) * font_->lineHeight();
    buffer_.setCaret(offsetAt({x, y}), extend);
}

void CEditBox::onMouseDown(const MouseEvent& e) {
    if (e.button != kButtonLeft) return;
    setFocus();
    if (!composition_.empty()) return;  // the caret stays where the input method writes
    // Shift+click extends the selection from the existing anchor instead of starting a new one.
    buffer_.setCaret(offsetAt(e.pos), e.mods & kModShift);
    selecting_ = true;
    // Capture keeps moves outside the box extending the selection until the button is released.
    setCapture();
    changed(false);
}

void CEditBox::onMouseMove(const MouseEvent& e) {
    // Bit 0 of buttons must still be set; a move after the button was released elsewhere does not
    // select.
    if (!selecting_ || !(e.buttons & 1)) return;
    buffer_.setCaret(offsetAt(e.pos), true);
    changed(false);
}

void CEditBox::onMouseUp(const MouseEvent& e) {
    if (!selecting_) return;
    selecting_ = false;
    releaseCapture();
}

// --- Geometry ----------------------------------------------------------------

void CEditBox::layout() {
    if (layoutValid_) return;
    lines_.clear();
    // Without a font, or in single-line mode, the whole text is one span.
    if (font_ && buffer_.multiLine())
        wrapLines(*font_, buffer_.text(), rect().width() - 2 * kMargin, lines_);
    else
        lines_.push_back({0, buffer_.text().size()});
    layoutValid_ = true;
}

size_t CEditBox::lineOf(size_t offset) {
    layout();
    size_t i = lines_.size() - 1;
    while (i > 0 && lines_[i].start > offset) --i;
    return i;
}

int CEditBox::xOf(const Span& line, size_t offset) {
    if (!font_) return 0;
    // The offset is clamped into the line, and the result is the pixel width of the text from the
    // line's start to it.
    offset = std::clamp(offset, line.start, line.end);
    return font_->measure(std::string_view(buffer_.text()).substr(line.start, offset - line.start));
}

size_t CEditBox::offsetAt(Point local) {
    layout();
    if (!font_) return buffer_.caret();
    // Rows above the first visible line give negative rows, and the index is clamped into the
    // existing lines.
    const int row = (local.y - kMargin) / std::max(1, font_->lineHeight());
    const size_t index = std::clamp(topLine_ + row, 0, static_cast<int>(lines_.size()) - 1);
    const Span& line = lines_[index];
    const std::string_view text(buffer_.text());
    const int x = local.x - kMargin + scrollX_;
    int acc = 0;
    for (size_t pos = line.start; pos < line.end;) {
        const size_t next = EditBuffer::nextBoundary(text, pos);
        const int advance = font_->measure(text.substr(pos, next - pos));
        // Returns the boundary nearest x: with 8-pixel characters, x from 0 to 3 gives the line
        // start and x from 4 to 11 gives the offset after the first character.
        if (x < acc + advance / 2) return pos;
        acc += advance;
        pos = next;
    }
    // A point past the line's last character puts the caret at the line's end.
    return line.end;
}

Rect CEditBox::caretRect() {
    // A 1-pixel-wide caret as tall as a line, or as the inner box height without a font.
    const int height = font_ ? font_->lineHeight() : rect().height() - 2 * kMargin;
    const size_t line = lineOf(buffer_.caret());
    const int x = kMargin + xOf(lines_[line], buffer_.caret()) - scrollX_;
    const int y = kMargin + (static_cast<int>(line) - topLine_) * height;
    return Rect::ofSize(x, y, 1, height);
}

void CEditBox::scrollToCaret() {
    if (!font_) return;
    layout();
    const size_t line = lineOf(buffer_.caret());
    // Multi-line boxes scroll only vertically, keeping the caret's line between topLine_ and the
    // last line that fits.
    if (buffer_.multiLine()) {
        scrollX_ = 0;
        const int visible = std::max(1, (rect().height() - 2 * kMargin) / std::max(1, font_->lineHeight()));
        const int l = static_cast<int>(line);
        if (l < topLine_) topLine_ = l;
        if (l >= topLine_ + visible) topLine_ = l - visible + 1;
        return;
    }
    topLine_ = 0;
    const int x = xOf(lines_[line], buffer_.caret());
    const int visible = std::max(1, rect().width() - 2 * kMargin);
    // Example: inner width 96, caret at x 120, scrollX_ 0: 120 > 95, so scrollX_ becomes 25 and
    // the caret is drawn at the last visible pixel.
    if (x - scrollX_ > visible - 1) scrollX_ = x - visible + 1;
    if (x < scrollX_) scrollX_ = x;
}

void CEditBox::updateInputRect() {
    if (!textInputOn_ || !manager()) return;
    const Rect screen = screenRect();
    // The input method is given screen coordinates, and it is told only when the rectangle
    // actually changes.
    const Rect caret = caretRect().offset(screen.left, screen.top);
    if (caret == inputRect_) return;
    inputRect_ = caret;
    manager()->setTextInput(true, caret);
}

// --- Drawing -------------------------------------------------------------------

void CEditBox::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, colours_.background);
    // Without a font only the background is painted.
    if (!font_) return;
    layout();
    const int lineHeight = font_->lineHeight();
    const size_t caretLine = lineOf(buffer_.caret());
    int compositionWidth = 0;
    for (size_t i = topLine_; i < lines_.size(); ++i) {
        const int y = b.top + kMargin + static_cast<int>(i - topLine_) * lineHeight;
        // Lines start at topLine_, and drawing stops at the first line below the clip.
        if (y >= ctx.clip.bottom) break;
        const int x = b.left + kMargin - scrollX_;
        // On the caret's line the composition is drawn at the caret and underlined, and the rest
        // of the line is pushed right by its width.
        if (i == caretLine && !composition_.empty()) {
            int pen = drawPiece(ctx, x, y, lines_[i].start, buffer_.caret());
            compositionWidth = font_->draw(ctx.page, pen, y, composition_, colours_.composition);
            ctx.page.hline(pen, y + lineHeight - 1, compositionWidth, colours_.composition);
            drawPiece(ctx, pen + compositionWidth, y, buffer_.caret(), lines_[i].end);
        } else {
            drawPiece(ctx, x, y, lines_[i].start, lines_[i].end);
        }
    }
    if (hasFocus()) {
        // compositionWidth is 0 without a composition; otherwise it moves the caret to the
        // composition's end.
        const Rect c = caretRect().offset(b.left + compositionWidth, b.top);
        ctx.page.vline(c.left, c.top, c.height(), colours_.text);
    }
}

int CEditBox::drawPiece(PaintContext& ctx, int x, int y, size_t from, size_t to) {
    const std::string_view text(buffer_.text());
    auto [selStart, selEnd] = buffer_.selection();
    // An unfocused box collapses the selection to from, so nothing is highlighted.
    if (!hasFocus()) selStart = selEnd = from;
    // Cuts the range into up to three pieces: before, inside and after the selection. Example:
    // from 0, to 10, selection 3 to 6 gives cuts {0,3,6,10}; a selection outside the range leaves
    // the middle piece empty.
    const size_t cuts[4] = {from, std::clamp(selStart, from, to), std::clamp(selEnd, from, to), to};
    for (int k = 0; k < 3; ++k) {
        if (cuts[k] == cuts[k + 1]) continue;
        const std::string_view piece = text.substr(cuts[k], cuts[k + 1] - cuts[k]);
        const bool selected = k == 1;
        if (selected) {
            const int w = font_->measure(piece);
            ctx.page.fillRect(x, y, x + w - 1, y + font_->lineHeight() - 1, colours_.selection);
        }
        x += font_->draw(ctx.page, x, y, piece, selected ? colours_.selectedText : colours_.text);
    }
    // Returns the pen position after the last piece so the caller can keep drawing from there.
    return x;
}

}  // namespace zembla
