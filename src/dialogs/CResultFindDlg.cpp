/*
 * Opens the find-result dialog centred over a rectangle, with the caller's text in a grey
 * read-only box and an OK button. Every way out (the button, Enter or Escape in the dialog or the
 * box, and the close request) ends it with kIdOk. ShowFindResult wraps open and the nested modal
 * loop for callers.
 */
#include "dialogs/CResultFindDlg.h"

#include "platform/InputEvents.h"
#include "platform/WindowManager.h"

namespace zembla {

namespace {
const Rect kTextRect = Rect::ofSize(14, 41, 257, 59);
constexpr Point kOkAt = {91, 109};
}  // namespace

bool CResultFindDlg::open(WindowManager& windows, const Rect& over, std::string_view text) {
    if (!createOver(windows, over, kBackground, kPlainWidth, kPlainHeight)) return false;
    // Each later add is called before `&& ok`, so the OK button is still created when the text box
    // failed, and the result reports either failure.
    bool ok = addTextBox(text_, kIdText, kTextRect, kGreyBox, true, text);
    ok = addButton(ok_, kIdOk, kOkAt, kOkImage, "확인") && ok;
    ok_.setFocus();
    return ok;
}

bool CResultFindDlg::onKeyDown(const KeyEvent& e) {
    // Other keys return false so their usual handling still runs.
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    end(kIdOk);
    return true;
}

void CResultFindDlg::onCommand(int id, int notifyCode, Window*) {
    if (id == kIdOk && notifyCode == CMyButton::kNotifyClicked) end(kIdOk);
    // With focus in the text box, Enter and Escape arrive as the box's own notices rather than as
    // key presses, so they end the dialog here.
    if (id == kIdText && (notifyCode == CEditBox::kNotifyEnter || notifyCode == CEditBox::kNotifyEscape))
        end(kIdOk);
}

void ShowFindResult(WindowManager& windows, std::string_view text, Font& font) {
    CResultFindDlg dialog(font);
    // When open fails no loop runs, and the destructor destroys whatever was made.
    if (dialog.open(windows, windows.desktop().rect(), text)) dialog.runModal(windows);
}

}  // namespace zembla
