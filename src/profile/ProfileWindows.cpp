/*
 * Opens one profile dialog at a time over the owner's top-level window, or over the owner itself,
 * and blocks in its modal loop while showing_ is set; empty callbacks keep the dialog's built-in
 * boxes.
 */
#include "profile/ProfileWindows.h"

#include "platform/Window.h"
#include "platform/WindowManager.h"
#include "profile/CProfileDlg.h"

namespace zembla {

void ProfileWindows::showProfile(const UserInfo& user, bool viewOnly) {
    WindowManager* windows = owner_.manager();
    if (!windows || showing_) return;
    const Window* top = owner_.topLevel();
    CProfileDlg dialog(font_, {session_, sink_, avatar_, {}, {}});
    if (!dialog.open(*windows, top ? top->rect() : owner_.rect(), user, viewOnly)) return;
    showing_ = true;
    dialog.runModal(*windows);
    showing_ = false;
}

}  // namespace zembla
