/*
 * Asks about a received invitation in a modal dialog over the main window, declining when no
 * window manager exists.
 */
#include "client/ClientInviteView.h"

#include "invite/CRecvInviteDlg.h"
#include "platform/WindowManager.h"

namespace zembla {

bool ClientInviteView::askInvitation(const InvitationCard& card) {
    WindowManager* windows = main_.manager();
    if (!windows) return false;
    CRecvInviteDlg dialog(font_, session_, card);
    return dialog.DoModal(*windows, main_.rect()) == CRecvInviteDlg::kIdAccept;
}

}  // namespace zembla
