/*
 * Shows the server's announcements as modal dialogs over the main window. The day mark, built from
 * the settings and the user's section, is shared by the what's-new and event dialogs so one
 * marking hides both for the day; the page opener is passed on to the event dialog.
 */
#include "notices/Announcements.h"

#include "notices/CEvent_NoticeDlg.h"
#include "notices/CNoticeDlg.h"
#include "notices/CWhatsNewDlg.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace zembla {

Announcements::Announcements(Window& mainWindow, Font& font, Settings& settings,
                             std::function<std::string()> section,
                             std::function<void(std::string_view)> openPage)
    : main_(mainWindow), font_(font), mark_(settings, std::move(section)), openPage_(std::move(openPage)) {}

void Announcements::showNotice(std::string_view text) {
    WindowManager* windows = main_.manager();
    // Without a window manager nothing is shown.
    if (!windows) return;
    CNoticeDlg dialog(font_, text, windows->desktop().rect());
    dialog.DoModal(*windows, main_.rect());
}

void Announcements::showWhatsNew(std::string_view text) {
    WindowManager* windows = main_.manager();
    if (!windows) return;
    CWhatsNewDlg dialog(font_, mark_);
    // Not forced, so a marked day skips the dialog.
    dialog.show(*windows, main_.rect(), text, false);
}

void Announcements::showEvent() {
    WindowManager* windows = main_.manager();
    if (!windows) return;
    CEvent_NoticeDlg dialog(font_, mark_, openPage_);
    dialog.show(*windows, main_.rect(), false);
}

}  // namespace zembla
