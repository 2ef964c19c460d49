// An edit box: single- or multi-line text with a caret, a selection (shift
// with the arrows, Home and End, or the mouse), a length limit in code page
// 949 bytes and a read-only mode. It draws the input method's composition
// itself at the caret and takes text from the input method's commits.
//
// Text input is switched on only while an editable box has the focus, and
// the input method's rectangle is moved only when the caret really moves.
//
// Ctrl+C copies the selection to the clipboard, Ctrl+X cuts it and Ctrl+V
// pastes over it. A paste is held to the length limit like typed text and a
// single-line box takes only the pasted text's first line; a read-only box
// only copies. Cutting and pasting wait while a composition is open.
//
// The parent hears kMsgCommand with the control id and one of the notify
// codes below: the text changed, Enter was pressed (unless a multi-line box
// takes Enter as a line break) or Escape was pressed.
//
// Input method rules:
// - While a composition is open the editing keys (arrows, Home, End,
//   Backspace, Delete, Enter, Escape) belong to the input method and are
//   ignored here.
// - SDL splits a commit into events of at most 31 bytes. A piece that long
//   may continue, so it is held and joined with the pieces that follow in the
//   same batch; the whole commit is then inserted at once (one limit check,
//   one change notice).
// - Late syllables: with SDL 2.26 and ibus-hangul the syllable being composed
//   is committed after the key that ended it (typing 마 then "/" delivers "/"
//   while 마 is still composing, then 마). When plain ASCII text arrives while
//   a non-ASCII composition is open, the box commits the composition itself
//   first, then the text, and drops the one commit that repeats the
//   composition if it is the next text to arrive. A correct input method
//   commits the syllable before the key, so this never fires for it; a
//   conversion input method commits non-ASCII text, which is left alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/EditBuffer.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CEditBox : public Window {
  public:
    enum Notify : int { kNotifyChange = 0x0300, kNotifyEnter = 0x7001, kNotifyEscape = 0x7002 };

    struct Colours {
        uint16_t text = 0x0000;
        uint16_t background = 0x7FFF;
        uint16_t selection = 0x0010;  // navy
        uint16_t selectedText = 0x7FFF;
        uint16_t composition = 0x0000;
    };

    CEditBox();
    ~CEditBox() override;

    void setFont(Font* font);  // not owned; without one nothing is drawn
    void setColours(const Colours& c);
    void setMultiLine(bool on);
    // A multi-line box with this takes Enter as a line break.
    void setWantReturn(bool on) { wantReturn_ = on; }
    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }
    void setMaxBytes(size_t cp949Bytes) { buffer_.setMaxBytes(cp949Bytes); }

    void setText(std::string_view utf8);
    const std::string& text() const { return buffer_.text(); }
    const EditBuffer& buffer() const { return buffer_; }
    void select(size_t anchor, size_t caret);
    const std::string& composition() const { return composition_; }
    // The caret's rectangle in the box's own coordinates.
    Rect caretRect();

    // The clipboard commands of the keys above.
    void copy();
    void cut();
    void paste();

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onTextInput(const char* utf8) override;
    void onTextEditing(const char* utf8, int cursor, int selectionLength) override;
    void onFocusChange(bool gained, Window* other) override;
    void onDestroy() override;
    intptr_t onMessage(const WindowMessage& m) override;

  private:
    struct Span {
        size_t start, end;
    };

    bool editable() const { return !readOnly_ && isEnabledDeep(); }
    void commit(std::string_view utf8);
    void flushCommit();
    void insertText(std::string_view utf8);
    void changed(bool textChanged);
    bool editKey(const KeyEvent& e);
    bool clipboardKey(const KeyEvent& e);
    void moveVertically(int lines, bool extend);
    void layout();
    size_t lineOf(size_t offset);
    int xOf(const Span& line, size_t offset);
    size_t offsetAt(Point local);
    void scrollToCaret();
    void updateInputRect();
    void drawLine(PaintContext& ctx, const Span& line, int x, int y);
    int drawPiece(PaintContext& ctx, int x, int y, size_t from, size_t to);

    EditBuffer buffer_;
    Font* font_ = nullptr;
    Colours colours_;
    bool readOnly_ = false;
    bool wantReturn_ = false;
    bool selecting_ = false;

    std::string composition_;    // open composition, drawn at the caret
    std::string pendingCommit_;  // commit pieces held for joining
    std::string lateCommit_;     // a syllable committed ahead of the input method
    bool flushPosted_ = false;
    bool textInputOn_ = false;
    Rect inputRect_;

    std::vector<Span> lines_;
    bool layoutValid_ = false;
    int scrollX_ = 0;  // single line: pixels scrolled left
    int topLine_ = 0;  // multi-line: first line shown
};

}  // namespace zembla
