/*
 * Runs the skinned notice dialog. ShowMessage creates the window at the plain size, lets the
 * background picture resize it, centres it, builds the read-only text and the OK button, then
 * blocks in a modal loop on state_. OK, Enter, Escape, the close request and Enter or Escape
 * reported by the text all end the loop with kIdOk. The only other result is the loop's quit code.
 */
#include "dialogs/CMessageDlg.h"

#include <memory>

#include "controls/SkinClickSound.h"
#include "platform/Font.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr uint16_t kTextBackground = 0x739C;  // 0xE0E0E0
constexpr Rect kTextRect = {17, 45, 17 + 314, 45 + 114};
constexpr int kOkX = 130, kOkY = 176;
constexpr int kPlainButtonWidth = 88, kPlainButtonHeight = 26;
}  // namespace

CMessageDlg::CMessageDlg(Font& font) : font_(font) {}

CMessageDlg::~CMessageDlg() {
    destroy();
}

void CMessageDlg::build(std::string_view text) {
    text_.create(*this, kTextRect, true, kIdText);
    text_.setFont(&font_);
    CEditBox::Colours colours;
    colours.background = kTextBackground;
    text_.setColours(colours);
    text_.setMultiLine(true);
    text_.setReadOnly(true);
    text_.setText(text);

    ok_.create(*this, Rect::ofSize(kOkX, kOkY, kPlainButtonWidth, kPlainButtonHeight), true, kIdOk);
    ok_.setImage(kOkImage, 4, SkinClickSound::kDefault);
    ok_.setFallbackText("확인", &font_);
    // Focus starts on OK.
    ok_.setFocus();
}

int CMessageDlg::ShowMessage(WindowManager& windows, std::string_view text) {
    Window& desktop = windows.desktop();
    // A failed create returns the quit code, so the free ShowMessage returns false.
    if (!create(desktop, Rect::ofSize(0, 0, kPlainWidth, kPlainHeight))) return EventLoop::kQuitCode;
    // The background comes before centring so the window is centred at the picture's size; with no
    // picture it stays 348 x 215.
    setBackground(kBackground);
    centreOn(desktop.rect());
    build(text);
    state_ = ModalState{};
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

bool CMessageDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    EventLoop::endModal(state_, kIdOk);
    return true;
}

void CMessageDlg::onCommand(int id, int notifyCode, Window* from) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) EventLoop::endModal(state_, kIdOk);
    // Enter and Escape reported by the text edit end the dialog like the keys in onKeyDown.
    if (id == kIdText && (notifyCode == CEditBox::kNotifyEnter || notifyCode == CEditBox::kNotifyEscape))
        EventLoop::endModal(state_, kIdOk);
}

void CMessageDlg::onClose() {
    EventLoop::endModal(state_, kIdOk);
}

bool ShowMessage(WindowManager& windows, std::string_view text, Font* font) {
    std::unique_ptr<Font> own;
    if (!font) {
        own = Font::open("굴림", 12);
        font = own.get();
    }
    if (!font) return false;
    // own is declared first, so it outlives the dialog that borrows the font.
    CMessageDlg dialog(*font);
    return dialog.ShowMessage(windows, text) == CMessageDlg::kIdOk;
}

}  // namespace zembla
