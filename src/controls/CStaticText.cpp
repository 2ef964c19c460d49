/*
 * Draws a block of text in one font and colour, split into line spans lazily at paint time and
 * cached for the control's width. The setters that can change the line breaks reset laidOutWidth_
 * to -1, which forces a new layout on the next paint.
 */
#include "controls/CStaticText.h"

#include "gfx/CPage.h"
#include "platform/Font.h"

namespace zembla {

void CStaticText::setFont(Font* font) {
    font_ = font;
    laidOutWidth_ = -1;
    invalidate();
}

void CStaticText::setText(std::string_view utf8) {
    if (text_ == utf8) return;
    text_.assign(utf8);
    laidOutWidth_ = -1;
    invalidate();
}

void CStaticText::setColour(uint16_t colour) {
    colour_ = colour;
    invalidate();
}

void CStaticText::setBackground(uint16_t colour) {
    background_ = colour;
    transparent_ = false;
    invalidate();
}

void CStaticText::setTransparent(bool on) {
    transparent_ = on;
    invalidate();
}

void CStaticText::setAlign(TextAlign align) {
    align_ = align;
    invalidate();
}

void CStaticText::setWrap(bool on) {
    wrap_ = on;
    laidOutWidth_ = -1;
    invalidate();
}

void CStaticText::layout() {
    const int width = rect().width();
    if (laidOutWidth_ == width) return;
    lines_.clear();
    // A wrap width of 0 splits only at line breaks; font_ must be set, which onPaint checks before
    // calling.
    wrapLines(*font_, text_, wrap_ ? width : 0, lines_);
    laidOutWidth_ = width;
}

void CStaticText::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    if (!transparent_) ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, background_);
    if (!font_ || text_.empty()) return;
    layout();
    int y = b.top;
    const std::string_view text(text_);
    for (const Span& line : lines_) {
        // Lines below the clip end the loop; lines wholly above it are skipped but still advance
        // y.
        if (y >= ctx.clip.bottom) break;
        const std::string_view s = text.substr(line.start, line.end - line.start);
        if (y + font_->lineHeight() > ctx.clip.top) {
            const int x = b.left + alignedX(align_, b.width(), font_->measure(s));
            font_->draw(ctx.page, x, y, s, colour_);
        }
        y += font_->lineHeight();
    }
}

}  // namespace zembla
