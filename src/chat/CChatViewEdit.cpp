/*
 * Implements the lobby chat pane's rule for appending lines and the position of its scroll bar.
 */
#include "chat/CChatViewEdit.h"

namespace zembla {

CChatViewEdit::CChatViewEdit() {
    setAutoScroll(false);
    setBackground(kBackground);
}

CChatViewEdit::~CChatViewEdit() {
    destroy();
}

// For example, with 20 lines, the view scrolled up and keepPosition false, the old top line is
// restored and nothing is trimmed; with 10 lines the pane always follows.
void CChatViewEdit::addChatLine(std::string_view text, Rgb colour, bool keepPosition) {
    // Decided before the text goes in: the view at its end follows.
    const bool readingBack = lineCount() >= kFollowBelow && !atEnd() && !keepPosition;
    const int top = firstVisibleLine();
    append(text, colour);
    if (readingBack) {
        scrollTo(top);
        return;
    }
    // Lines are trimmed only when the view follows the end.
    if (lineCount() > kKeptLines) trimToRows(kKeptLines);
    scrollToEnd();
}

Rect CChatViewEdit::scrollBarRect(const Rect& pane, int barWidth) {
    // For example, the pane {10, 20, 200, 300} with a width of 12 gives {204, 13, 216, 304}.
    return {pane.right + 4, pane.top - 7, pane.right + 4 + barWidth, pane.bottom + 4};
}

}  // namespace zembla
