/*
 * Keeps an edit box's UTF-8 text with caret and anchor byte offsets, moved only onto the character
 * boundaries that nextCodePoint finds, through snap, previousBoundary and nextBoundary. insert
 * measures the new text in CP949 bytes, one character at a time, to fit the limit, then replaces
 * the selection. Erasing turns one character into a selection and removes it through the same
 * eraseSelection.
 */
#include "controls/EditBuffer.h"

#include <algorithm>
#include <cstdint>

#include "platform/Font.h"
#include "protocol/Cp949.h"

namespace zembla {

namespace {

bool isContinuation(char c) {
    // True for 10xxxxxx bytes, which only continue a multi-byte UTF-8 character.
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Length of the character starting at text[pos] (malformed bytes count one).
size_t charLength(std::string_view text, size_t pos) {
    size_t next = pos;
    nextCodePoint(text, next);
    return next - pos;
}

size_t cp949CharLength(std::string_view ch) {
    // A one-byte character counts one; any other counts the length of its CP949 encoding.
    if (ch.size() == 1) return 1;
    uint8_t out[2];
    return Cp949::fromUtf8(ch, out, sizeof out);
}

// Where the character holding text[pos] would start: back over at most three
// continuation bytes (the reader decides whether they really belong to it).
size_t characterStart(std::string_view text, size_t pos) {
    size_t start = pos;
    while (start > 0 && pos - start < 3 && start < text.size() && isContinuation(text[start])) --start;
    return start;
}

}  // namespace

void EditBuffer::setText(std::string_view utf8) {
    text_.assign(utf8);
    caret_ = anchor_ = text_.size();
}

std::pair<size_t, size_t> EditBuffer::selection() const {
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string_view EditBuffer::selectedText() const {
    auto [a, b] = selection();
    return std::string_view(text_).substr(a, b - a);
}

size_t EditBuffer::snap(size_t pos) const {
    pos = std::min(pos, text_.size());
    const size_t start = characterStart(text_, pos);
    // Example: for a 3-byte Korean syllable at offset 0, pos 2 backs up to 0, whose character ends
    // at 3, past 2, so the caret snaps to 0.
    return EditBuffer::nextBoundary(text_, start) > pos ? start : pos;
}

void EditBuffer::setCaret(size_t pos, bool extend) {
    caret_ = snap(pos);
    if (!extend) anchor_ = caret_;
}

void EditBuffer::select(size_t anchor, size_t caret) {
    anchor_ = snap(anchor);
    caret_ = snap(caret);
}

void EditBuffer::moveLeft(bool extend) {
    // With a selection and no extend, the caret lands on the selection's left edge instead of
    // moving one more character.
    if (hasSelection() && !extend)
        setCaret(selection().first);
    else
        setCaret(previousBoundary(text_, caret_), extend);
}

void EditBuffer::moveRight(bool extend) {
    if (hasSelection() && !extend)
        setCaret(selection().second);
    else
        setCaret(nextBoundary(text_, caret_), extend);
}

void EditBuffer::eraseSelection() {
    auto [a, b] = selection();
    text_.erase(a, b - a);
    caret_ = anchor_ = a;
}

bool EditBuffer::insert(std::string_view utf8) {
    // find returns npos when there is no match, so the smaller of the two is the first line break
    // or the whole text.
    if (!multiLine_) utf8 = utf8.substr(0, std::min(utf8.find('\r'), utf8.find('\n')));
    // The selection is about to be replaced, so its bytes count as free.
    const size_t kept = cp949Length(text_) - cp949Length(selectedText());
    size_t room = maxBytes_ == 0 ? SIZE_MAX : (maxBytes_ > kept ? maxBytes_ - kept : 0);
    // The characters that fit, stopping at the first that does not.
    size_t take = 0;
    std::string_view accepted;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t len = charLength(utf8, pos);
        const std::string_view ch = utf8.substr(pos, len);
        pos += len;
        // Carriage returns cost nothing here and are stripped from the accepted text below.
        if (ch == "\r") continue;
        const size_t need = cp949CharLength(ch);
        if (need > room) break;
        room -= need;
        take = pos;
    }
    accepted = utf8.substr(0, take);
    // With nothing to insert and nothing to replace, the text stays as it is; an empty utf8 over a
    // selection goes on and deletes the selection.
    if (accepted.empty() && !hasSelection()) return false;
    if (accepted.empty() && !utf8.empty()) return false;  // nothing fits: the selection stays
    eraseSelection();
    std::string clean;
    clean.reserve(accepted.size());
    for (char c : accepted)
        if (c != '\r') clean.push_back(c);
    text_.insert(caret_, clean);
    caret_ = anchor_ = caret_ + clean.size();
    return true;
}

bool EditBuffer::eraseBackward() {
    if (!hasSelection()) {
        if (caret_ == 0) return false;
        // The character before the caret becomes the selection, so eraseSelection removes it.
        anchor_ = previousBoundary(text_, caret_);
    }
    eraseSelection();
    return true;
}

bool EditBuffer::eraseForward() {
    if (!hasSelection()) {
        if (caret_ >= text_.size()) return false;
        anchor_ = nextBoundary(text_, caret_);
    }
    eraseSelection();
    return true;
}

size_t EditBuffer::cp949Length(std::string_view utf8) {
    size_t n = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        const size_t len = charLength(utf8, pos);
        n += cp949CharLength(utf8.substr(pos, len));
        pos += len;
    }
    return n;
}

size_t EditBuffer::previousBoundary(std::string_view text, size_t pos) {
    pos = std::min(pos, text.size());
    if (pos == 0) return 0;
    // Example: after a 3-byte character ending at pos 6, pos - 1 = 5 backs up to 3, whose
    // character ends at 6, so 3 is returned.
    const size_t start = characterStart(text, pos - 1);
    // A stray continuation byte is a character of its own, as the reader takes it.
    return nextBoundary(text, start) == pos ? start : pos - 1;
}

size_t EditBuffer::nextBoundary(std::string_view text, size_t pos) {
    if (pos >= text.size()) return text.size();
    return pos + charLength(text, pos);
}

}  // namespace zembla
