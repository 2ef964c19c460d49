/*
 * Runs the report dialog and the refusal messages through the owner window's window manager;
 * without a manager nothing shows and the dialog yields no choice.
 */
#include "report/ReportWindows.h"

#include "dialogs/CMessageDlg.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "report/CBadUserDlg.h"

namespace zembla {

std::optional<BadUserChoice> ReportWindows::badUserDialog(std::string_view myNickname,
                                                          const std::vector<ReportableUser>& candidates) {
    WindowManager* windows = owner_.manager();
    if (!windows) return std::nullopt;
    // The dialog is centred over the top-level window, or over the owner itself when it has none.
    const Window* top = owner_.topLevel();
    CBadUserDlg dialog(font_);
    if (!dialog.open(*windows, top ? top->rect() : owner_.rect(), myNickname, candidates))
        return std::nullopt;
    if (dialog.runModal(*windows) != CBadUserDlg::kIdOk) return std::nullopt;
    return dialog.choice();
}

void ReportWindows::showMessage(std::string_view text) {
    if (WindowManager* windows = owner_.manager()) ShowMessage(*windows, text, &font_);
}

}  // namespace zembla
