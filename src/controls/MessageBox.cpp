/*
 * Builds and runs the message box. layout() wraps the text at the box's inner width to get the box
 * height, and centres the box on the desktop. run() creates the window with a wrapping label and
 * one or two buttons, then blocks in the window manager's modal loop on state_. Every way out goes
 * through end(), which ends that loop with a MessageBoxResult value, so the loop's return code
 * casts straight back to a result. runMessageBox wraps this for callers and opens a fallback font
 * when none is passed.
 */
#include "controls/MessageBox.h"

#include <vector>

#include "gfx/CPage.h"
#include "platform/Font.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {

constexpr int kWidth = 320;
constexpr int kMargin = 16;
constexpr int kCaptionHeight = 20;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 12;
constexpr uint16_t kFace = 0x6318;
constexpr uint16_t kCaptionBack = 0x0010;  // navy
constexpr uint16_t kCaptionInk = 0x7FFF;
constexpr uint16_t kFrame = 0x0000;

// The start and end offsets of one wrapped line, as wrapLines fills them; layout() uses only how
// many there are.
struct Span {
    size_t start, end;
};

}  // namespace

MessageBoxDialog::MessageBoxDialog(std::string_view text, std::string_view caption, MessageBoxButtons buttons,
                                   Font& font)
    : text_(text), caption_(caption), buttons_(buttons), font_(font) {}

MessageBoxDialog::~MessageBoxDialog() {
    // Destroys the window before the label, buttons and modal state members are themselves
    // destroyed.
    destroy();
}

Rect MessageBoxDialog::layout(const Rect& desktop) {
    std::vector<Span> lines;
    // Text wraps at the box's inner width, 320 - 2 * 16 = 288 pixels.
    wrapLines(font_, text_, kWidth - 2 * kMargin, lines);
    const int textHeight = static_cast<int>(lines.size()) * font_.lineHeight();
    // Caption, margin, text, margin, buttons and a bottom gap stacked; three 14-pixel lines give
    // 20 + 16 + 42 + 16 + 24 + 12 = 130.
    const int height = kCaptionHeight + kMargin + textHeight + kMargin + kButtonHeight + kButtonGap;
    // Centred by integer halving: on a 640 x 480 desktop at the origin a 320 x 130 box lands at
    // (160, 175).
    return Rect::ofSize(desktop.left + (desktop.width() - kWidth) / 2,
                        desktop.top + (desktop.height() - height) / 2, kWidth, height);
}

MessageBoxResult MessageBoxDialog::run(WindowManager& windows) {
    Window& desktop = windows.desktop();
    const Rect box = layout(desktop.rect());
    // A failed create shows nothing and reports Cancel, the same as quitting under the box.
    if (!create(desktop, box)) return MessageBoxResult::Cancel;
    const int textTop = kCaptionHeight + kMargin;
    // The label fills the band between caption and buttons, so its height equals the wrapped
    // text's height, e.g. 130 - 36 - 16 - 24 - 12 = 42.
    label_.create(*this,
                  Rect::ofSize(kMargin, textTop, kWidth - 2 * kMargin,
                               box.height() - textTop - kMargin - kButtonHeight - kButtonGap),
                  true, kIdText);
    label_.setFont(&font_);
    label_.setWrap(true);
    label_.setText(text_);

    const bool two = buttons_ == MessageBoxButtons::YesNo;
    // Yes and No are 156 pixels wide together, so the first starts at (320 - 156) / 2 = 82 and the
    // second at 82 + 84 = 166; a lone OK starts at 124.
    const int buttonsWidth = two ? 2 * kButtonWidth + kButtonGap : kButtonWidth;
    const int y = box.height() - kButtonGap - kButtonHeight;
    int x = (kWidth - buttonsWidth) / 2;
    first_.create(*this, Rect::ofSize(x, y, kButtonWidth, kButtonHeight), true, kIdFirstButton);
    first_.setFont(&font_);
    first_.setText(two ? "예" : "확인");
    if (two) {
        x += kButtonWidth + kButtonGap;
        second_.create(*this, Rect::ofSize(x, y, kButtonWidth, kButtonHeight), true, kIdSecondButton);
        second_.setFont(&font_);
        second_.setText("아니오");
    }
    // Focus starts on the first button, so Space presses OK or Yes.
    first_.setFocus();

    // state_ is reset before each modal run; end() writes the chosen result into it.
    state_ = ModalState{};
    const int code = windows.runModal(*this, state_);
    destroy();
    // Any code other than the loop's quit code is one end() passed in, so the cast gives back the
    // result it came from.
    if (code == EventLoop::kQuitCode) return MessageBoxResult::Cancel;
    return static_cast<MessageBoxResult>(code);
}

// Enter and the first button give Yes or OK, while Escape and the close request give No or OK. An
// OK-only box therefore returns OK whichever way it closes.
MessageBoxResult MessageBoxDialog::defaultResult() const {
    return buttons_ == MessageBoxButtons::YesNo ? MessageBoxResult::Yes : MessageBoxResult::Ok;
}

MessageBoxResult MessageBoxDialog::cancelResult() const {
    return buttons_ == MessageBoxButtons::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
}

void MessageBoxDialog::end(MessageBoxResult result) {
    EventLoop::endModal(state_, static_cast<int>(result));
}

void MessageBoxDialog::onPaint(PaintContext& ctx) {
    const Rect& b = ctx.bounds;
    // The face is painted first, then the caption band over its top, and the frame last so neither
    // fill covers it. Right and bottom are exclusive here, hence the - 1.
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.bottom - 1, kFace);
    ctx.page.fillRect(b.left, b.top, b.right - 1, b.top + kCaptionHeight - 1, kCaptionBack);
    ctx.page.rect(b.left, b.top, b.right - 1, b.bottom - 1, kFrame);
    // The caption sits 6 pixels in and is centred vertically in the caption band.
    font_.draw(ctx.page, b.left + 6, b.top + (kCaptionHeight - font_.lineHeight()) / 2, caption_,
               kCaptionInk);
}

bool MessageBoxDialog::onKeyDown(const KeyEvent& e) {
    if (e.key == kKeyReturn) {
        end(defaultResult());
        return true;
    }
    if (e.key == kKeyEscape) {
        end(cancelResult());
        return true;
    }
    return false;
}

void MessageBoxDialog::onCommand(int id, int notifyCode, Window* from) {
    if (notifyCode != PushButton::kNotifyClicked) return;
    // Only clicks count; the second button exists only in the Yes/No box, so its id always means
    // No.
    if (id == kIdFirstButton) end(defaultResult());
    if (id == kIdSecondButton) end(MessageBoxResult::No);
}

void MessageBoxDialog::onClose() {
    end(cancelResult());
}

MessageBoxResult runMessageBox(WindowManager& windows, std::string_view text, std::string_view caption,
                               MessageBoxButtons buttons, Font* font) {
    std::unique_ptr<Font> own;
    if (!font) {
        // own is declared before box, so the dialog, which holds a reference to the font, is
        // destroyed before the font it borrows.
        own = Font::open("굴림", 12);
        font = own.get();
    }
    if (!font) return MessageBoxResult::Cancel;
    MessageBoxDialog box(text, caption, buttons, *font);
    return box.run(windows);
}

}  // namespace zembla
