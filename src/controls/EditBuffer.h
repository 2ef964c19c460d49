// The text of an edit box without its drawing: UTF-8 text, the caret and the
// selection anchor (byte offsets, always on character boundaries) and the
// length limit, counted in code page 949 bytes as the stored and sent forms
// count it. Edits replace the selection and are cut to the limit at a whole
// character, never in the middle of one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zembla {

class EditBuffer {
  public:
    explicit EditBuffer(bool multiLine = false) : multiLine_(multiLine) {}

    void setMultiLine(bool on) { multiLine_ = on; }
    bool multiLine() const { return multiLine_; }
    // 0: no limit. Text already longer than a new limit is kept.
    void setMaxBytes(size_t maxCp949Bytes) { maxBytes_ = maxCp949Bytes; }
    size_t maxBytes() const { return maxBytes_; }

    // Replaces the text as the program sets it (no limit applied); the caret
    // goes to the end.
    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }

    size_t caret() const { return caret_; }
    size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    // [first, second) of the selected bytes.
    std::pair<size_t, size_t> selection() const;
    std::string_view selectedText() const;

    // Moves the caret (snapped back to a character boundary); with extend the
    // anchor stays, otherwise the selection collapses onto the caret.
    void setCaret(size_t pos, bool extend = false);
    void select(size_t anchor, size_t caret);
    void selectAll() { select(0, text_.size()); }
    void moveLeft(bool extend);
    void moveRight(bool extend);

    // Replaces the selection with as much of utf8 as the limit allows.
    // Single-line text stops at the first line break; multi-line text drops
    // carriage returns. Returns whether the text changed.
    bool insert(std::string_view utf8);
    // Deletes the selection, or else the character before (after) the caret.
    bool eraseBackward();
    bool eraseForward();

    // Bytes the UTF-8 text takes in code page 949 (a character CP949 lacks
    // becomes '?', one byte).
    static size_t cp949Length(std::string_view utf8);
    static size_t previousBoundary(std::string_view text, size_t pos);
    static size_t nextBoundary(std::string_view text, size_t pos);

  private:
    void eraseSelection();
    size_t snap(size_t pos) const;

    std::string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
    size_t maxBytes_ = 0;
    bool multiLine_ = false;
};

}  // namespace zembla
