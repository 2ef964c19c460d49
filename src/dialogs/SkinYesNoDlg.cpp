/*
 * Builds the yes/no dialog from its Look and turns every answer into one of two codes: Enter or
 * the yes button give kIdOk, and Escape or the no button give kIdCancel.
 */
#include "dialogs/SkinYesNoDlg.h"

#include "platform/InputEvents.h"

namespace zembla {

bool SkinYesNoDlg::open(WindowManager& windows, const Rect& over) {
    if (!createOver(windows, over, look_.background, look_.plainWidth, look_.plainHeight)) return false;
    bool ok = addButton(yes_, kIdOk, look_.yesAt, look_.yesImage, "예");
    // The no button is still added when the yes button failed, because the call comes before `&&
    // ok`.
    ok = addButton(no_, kIdCancel, look_.noAt, look_.noImage, "아니오") && ok;
    yes_.setFocus();
    return ok;
}

bool SkinYesNoDlg::onKeyDown(const KeyEvent& e) {
    if (e.key != kKeyReturn && e.key != kKeyEscape) return false;
    end(e.key == kKeyReturn ? kIdOk : kIdCancel);
    return true;
}

void SkinYesNoDlg::onCommand(int id, int notifyCode, Window*) {
    // Only clicks on the two buttons end the dialog; other notices are ignored.
    if (notifyCode == CMyButton::kNotifyClicked && (id == kIdOk || id == kIdCancel)) end(id);
}

}  // namespace zembla
