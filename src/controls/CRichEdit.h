// A read-only pane of coloured text lines: the chat panes and the news pane.
//
// Text arrives in UTF-8 with a colour; "\n" and "\r\n" end a line, a lone
// "\r" is dropped, and text without a line end goes on the last line, so one
// line can hold runs of several colours. A line end at the very end does not
// start a visible empty line: "a\nb\n" is two lines.
//
// Lines are wrapped at the pane's width: at the last blank that fits, or
// between two characters when a word (or Korean text without blanks) is
// wider than the pane. Each wrapped piece is one row, and rows are what the
// scroll position, lineCount() and the wheel count.
//
// Scrolling: while the view shows the last row, appended text keeps it at the
// end. Once the user (wheel, keys) or the program has moved it up, it stays on
// the same text while lines arrive, until it is brought back to the end. An
// owner with its own rule switches this off with setAutoScroll(false).
//
// Kept lines: at most maxLines() logical lines (1000 unless set). Past that the
// oldest lines are dropped, so a pane nobody reads back stays small; a view
// scrolled up keeps showing the same text while older lines go.
//
// The mouse selects (press and drag, shift-click extends), Ctrl+A selects
// everything and Ctrl+C copies the selection as plain text, lines joined by
// "\n". The wheel moves three rows a notch; Up, Down, Page Up, Page Down and
// Ctrl+Home / Ctrl+End scroll too. The parent hears kMsgCommand with
// kNotifyScroll whenever the first shown row or the number of rows changes
// (a skinned scroll bar follows it).
//
// Layout is kept per line and redone only for lines that changed, or for all
// when the width or the font changes; painting allocates nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Rgb.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CRichEdit : public Window {
  public:
    enum Notify : int { kNotifyScroll = 0x0602 };
    static constexpr size_t kDefaultMaxLines = 1000;
    static constexpr int kWheelRows = 3;

    // A piece of one row in one colour.
    struct ColouredRun {
        std::string_view text;
        Rgb colour;
    };

    CRichEdit();
    ~CRichEdit() override;

    void setFont(Font* font);  // not owned; without one nothing is drawn and lines do not wrap
    void setBackground(Rgb colour);
    void setSelectionColours(uint16_t background, uint16_t text);
    void setAutoScroll(bool on) { autoScroll_ = on; }
    // At least 1. Lines beyond it are dropped at once, oldest first.
    void setMaxLines(size_t lines);
    size_t maxLines() const { return maxLines_; }

    // --- Content -------------------------------------------------------------
    void append(std::string_view utf8, Rgb colour);
    void clear();
    // Drops the oldest logical lines until at most `rows` rows remain (a line
    // that wraps goes whole).
    void trimToRows(size_t rows);
    // The text as appended: lines ended by "\n", carriage returns gone.
    std::string plainText() const;
    size_t logicalLineCount() const;

    // --- Rows and scrolling -------------------------------------------------
    size_t lineCount();  // rows
    std::string_view lineText(size_t row);
    // The row's coloured pieces (out is cleared first); empty for a bad row.
    void lineRuns(size_t row, std::vector<ColouredRun>& out);
    int firstVisibleLine() const { return topRow_; }
    int visibleLineCount() const;
    void scrollTo(int row);  // clamped to the rows there are
    void scrollBy(int rows) { scrollTo(topRow_ + rows); }
    void scrollToEnd();
    void scrollToTop() { scrollTo(0); }
    bool atEnd();

    // --- Selection ----------------------------------------------------------
    void selectAll();
    void clearSelection();
    std::string selectedText() const;
    void copy() const;

    void onPaint(PaintContext& ctx) override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseWheel(const MouseEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onFocusChange(bool gained, Window* other) override;
    void onMoved() override;

  private:
    struct Run {
        uint32_t start;  // byte offset in the line
        Rgb colour;
    };
    struct Span {
        size_t start, end;
    };
    struct Line {
        std::string text;
        std::vector<Run> runs;  // ascending starts, the first at 0
        std::vector<Span> rows;
        bool wrapped = false;
    };
    struct RowRef {
        uint32_t line;  // index into lines_
        uint32_t start, end;
    };
    // A place in the text: a line by its serial number (stable while older
    // lines are dropped) and a byte offset in it.
    struct TextPos {
        uint64_t serial = 0;
        size_t offset = 0;
        auto operator<=>(const TextPos&) const = default;
    };

    // What a change must keep: the text at the top of the view, or the end.
    struct ViewMark {
        TextPos top;
        bool following;
    };

    ViewMark mark() const;
    void restore(const ViewMark& m);
    void appendPiece(std::string_view text, Rgb colour);
    void endLine();
    void dropOldest(size_t lines);
    void layout();
    void wrapLine(Line& line);
    int maxTopRow();
    int rowHeight() const;
    void setTop(int row);
    void notifyIfMoved();
    int rowOf(const TextPos& p) const;
    TextPos posAt(Point local);
    TextPos clampPos(TextPos p) const;
    std::pair<TextPos, TextPos> selection() const;
    bool hasSelection() const { return anchor_ != caret_; }
    int drawRow(PaintContext& ctx, const RowRef& row, int x, int y);

    std::deque<Line> lines_;  // never empty: the last is the open line
    uint64_t firstSerial_ = 0;
    std::vector<RowRef> rows_;
    bool rowsValid_ = false;
    int wrapWidth_ = -1;

    Font* font_ = nullptr;
    uint16_t background_ = 0x7FFF;
    uint16_t selectionBack_ = 0x0010;  // navy
    uint16_t selectionText_ = 0x7FFF;
    size_t maxLines_ = kDefaultMaxLines;
    bool autoScroll_ = true;
    bool following_ = true;
    int topRow_ = 0;
    int notifiedTop_ = 0;
    size_t notifiedRows_ = 0;

    TextPos anchor_, caret_;
    bool selecting_ = false;
};

}  // namespace zembla
