/*
 * Builds the secret-room password dialog as a child of the desktop, centred over a given
 * rectangle, and runs it in a nested modal loop. open resets the modal state and clears the kept
 * password before making the two buttons and the edit, so a reopened dialog starts empty. DoModal
 * destroys the window once the loop ends. Both OK paths copy the edit's text into password_ before
 * ending; the cancel paths leave it cleared.
 */
#include "lobby/CRoomPassDlg.h"

#include "controls/SkinClickSound.h"
#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
constexpr int kEditX = 111, kEditY = 95, kEditWidth = 60, kEditHeight = 15;
constexpr int kOkX = 48, kCancelX = 154, kButtonY = 126;
constexpr int kPlainButtonWidth = 80, kPlainButtonHeight = 28;
}  // namespace

CRoomPassDlg::CRoomPassDlg(Font& font) : font_(font) {}

CRoomPassDlg::~CRoomPassDlg() {
    destroy();
}

bool CRoomPassDlg::open(WindowManager& windows, const Rect& over) {
    if (!create(windows.desktop(), Rect::ofSize(0, 0, kPlainWidth, kPlainHeight))) return false;
    setBackground(kBackground);
    centreOn(over);
    state_ = ModalState{};
    password_.clear();
    bool ok = true;
    // A button whose image cannot load falls back to a text label in font_. A failed create clears
    // ok, but the remaining controls are still made.
    auto button = [&](CMyButton& b, int id, int x, std::string_view image, std::string_view label) {
        ok =
            b.create(*this, Rect::ofSize(x, kButtonY, kPlainButtonWidth, kPlainButtonHeight), true, id) && ok;
        if (!b.setImage(image, 4, SkinClickSound::kDefault)) b.setFallbackText(label, &font_);
    };
    button(ok_, kIdOk, kOkX, kJoinImage, "참여");
    button(cancel_, kIdCancel, kCancelX, kCancelImage, "취소");
    edit_.setFont(&font_);
    edit_.setMaxBytes(kPasswordMax);
    ok = edit_.create(*this, Rect::ofSize(kEditX, kEditY, kEditWidth, kEditHeight), true, kIdPassword) && ok;
    edit_.setFocus();
    return ok;
}

int CRoomPassDlg::DoModal(WindowManager& windows, const Rect& over) {
    // When the window cannot be made, the quit code is returned without entering the loop.
    if (!open(windows, over)) return EventLoop::kQuitCode;
    const int code = windows.runModal(*this, state_);
    destroy();
    return code;
}

bool CRoomPassDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    SkinClickSound::play();
    // Only Return keeps the typed text; Escape ends with the password still cleared by open.
    if (e.key == kKeyReturn) password_ = edit_.text();
    end(e.key == kKeyReturn ? kIdOk : kIdCancel);
    return true;
}

void CRoomPassDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) {
        password_ = edit_.text();
        end(kIdOk);
    } else if (id == kIdCancel && notifyCode == CMyButton::kNotifyClicked) {
        end(kIdCancel);
    } else if (id == kIdPassword && notifyCode == CEditBox::kNotifyEnter) {
        // The edit's Enter and Escape notifications go through onKeyDown, so they play the same
        // click sound as the keys.
        onKeyDown(KeyEvent{kKeyReturn});
    } else if (id == kIdPassword && notifyCode == CEditBox::kNotifyEscape) {
        onKeyDown(KeyEvent{kKeyEscape});
    }
}

void CRoomPassDlg::end(int code) {
    EventLoop::endModal(state_, code);
}

// Closing the window ends the loop as Cancel.
void CRoomPassDlg::onClose() {
    end(kIdCancel);
}

}  // namespace zembla
