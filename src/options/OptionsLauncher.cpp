/*
 * Runs the options dialog modally over the main window, and does nothing when the main window has
 * no window manager.
 */
#include "options/OptionsLauncher.h"

#include "options/COptionDlg.h"
#include "platform/WindowManager.h"

namespace zembla {

void OptionsLauncher::openOptions() {
    WindowManager* windows = main_.manager();
    if (!windows) return;
    COptionDlg dialog(font_, form_);
    dialog.DoModal(*windows, main_.rect());
}

}  // namespace zembla
