// Horizontal alignment of a control's text.
#pragma once

namespace zembla {

enum class TextAlign { Left, Center, Right };

// The x of a line of the given width inside a box of boxWidth.
inline int alignedX(TextAlign align, int boxWidth, int lineWidth) {
    switch (align) {
        case TextAlign::Center:
            return (boxWidth - lineWidth) / 2;
        case TextAlign::Right:
            return boxWidth - lineWidth;
        case TextAlign::Left:
            break;
    }
    return 0;
}

}  // namespace zembla
