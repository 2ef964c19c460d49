// Line breaking shared by the static text and the edit box.
#pragma once

#include "platform/Font.h"

namespace zembla {

template <class Span>
void wrapLines(Font& font, std::string_view text, int maxWidth, std::vector<Span>& lines) {
    size_t lineStart = 0, lastSpace = std::string_view::npos;
    int width = 0, widthAtSpace = 0;
    for (size_t pos = 0; pos < text.size();) {
        const size_t charStart = pos;
        const char32_t c = nextCodePoint(text, pos);
        if (c == '\n') {
            size_t end = charStart;
            if (end > lineStart && text[end - 1] == '\r') --end;
            lines.push_back({lineStart, end});
            lineStart = pos, lastSpace = std::string_view::npos, width = 0;
            continue;
        }
        const int advance = font.measure(text.substr(charStart, pos - charStart));
        if (maxWidth > 0 && width + advance > maxWidth && charStart > lineStart) {
            if (lastSpace != std::string_view::npos && lastSpace > lineStart && c != ' ') {
                lines.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
                width -= widthAtSpace;
            } else if (c == ' ') {
                // The blank that does not fit ends the line and starts none.
                lines.push_back({lineStart, charStart});
                lineStart = pos, width = 0, lastSpace = std::string_view::npos;
                continue;
            } else {
                lines.push_back({lineStart, charStart});
                lineStart = charStart;
                width = 0;
            }
            lastSpace = std::string_view::npos;
        }
        if (c == ' ') lastSpace = charStart, widthAtSpace = width + advance;
        width += advance;
    }
    lines.push_back({lineStart, text.size()});
}

}  // namespace zembla
