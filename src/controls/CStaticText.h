// A static text: one or more lines (split at "\n", and wrapped at the width
// when wrapping is on) in one font and colour, aligned left, centred or
// right, over a filled background or over whatever lies beneath it. Nothing
// is drawn outside the control's rectangle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/TextAlign.h"
#include "platform/Window.h"

namespace zembla {

class Font;

class CStaticText : public Window {
  public:
    // The font is not owned and must outlive the control; without one nothing is drawn.
    void setFont(Font* font);
    void setText(std::string_view utf8);
    const std::string& text() const { return text_; }
    void setColour(uint16_t colour);
    void setBackground(uint16_t colour);  // also turns transparency off
    void setTransparent(bool on);
    void setAlign(TextAlign align);
    void setWrap(bool on);

    void onPaint(PaintContext& ctx) override;

  private:
    struct Span {
        size_t start, end;
    };
    void layout();

    Font* font_ = nullptr;
    std::string text_;
    uint16_t colour_ = 0;
    uint16_t background_ = 0x7FFF;
    bool transparent_ = true;
    bool wrap_ = false;
    TextAlign align_ = TextAlign::Left;
    std::vector<Span> lines_;
    int laidOutWidth_ = -1;
};

// Splits text into lines at "\n" ("\r" ignored) and, when maxWidth > 0,
// wraps before the character that would pass maxWidth (after a space when
// the line has one). Appends [start, end) byte spans to lines.
template <class Span>
void wrapLines(Font& font, std::string_view text, int maxWidth, std::vector<Span>& lines);

}  // namespace zembla

#include "controls/WrapLines.inl"
