/*
 * Implements the lobby host over real windows. The creation and password dialogs run modally over
 * the main window's rectangle and give nothing when the owner has no window manager or the user
 * cancels. The join wait goes to the status window on the top-level window, and messages go
 * through the window manager. The creation dialog is handed the random source, the item shop, the
 * refusal sink and a callback for the super-room rights.
 */
#include "lobby/LobbyDialogs.h"

#include "controls/SkinClickSound.h"
#include "dialogs/CMessageDlg.h"
#include "lobby/CCreateRoomDlg.h"
#include "lobby/CRoomPassDlg.h"
#include "model/items/OwnedItems.h"
#include "model/session/SessionState.h"
#include "platform/Window.h"
#include "platform/WindowManager.h"

namespace zembla {

// The default clock is the computer's own time; setClock replaces it.
LobbyDialogs::LobbyDialogs(Window& owner, Font& font, const SessionState& session)
    : owner_(owner), font_(font), session_(session), now_([] { return std::time(nullptr); }), status_(font) {}

SuperRoomRights LobbyDialogs::rights() const {
    // Worked out again on each call, from the clock turned into server time, so the rights follow
    // the session as it changes.
    return SuperRoomRights::of(session_, serverNow(session_, now_()));
}

Rect LobbyDialogs::mainWindowRect() {
    Window* top = owner_.topLevel();
    // Without a top-level window, the owner's own rectangle places the dialog.
    return top ? top->rect() : owner_.rect();
}

std::optional<NewRoomChoice> LobbyDialogs::createRoomDialog() {
    WindowManager* windows = owner_.manager();
    if (!windows) return std::nullopt;
    CCreateRoomDlg dialog(font_, {*random_, [this] { return rights(); }, *shop_, refusals_});
    if (dialog.DoModal(*windows, mainWindowRect()) != CCreateRoomDlg::kIdOk) return std::nullopt;
    return dialog.choice();
}

// The room is not read, so every secret room gets the same password dialog.
std::optional<std::string> LobbyDialogs::roomPasswordDialog(const RoomInfo&) {
    WindowManager* windows = owner_.manager();
    if (!windows) return std::nullopt;
    CRoomPassDlg dialog(font_);
    if (dialog.DoModal(*windows, mainWindowRect()) != CRoomPassDlg::kIdOk) return std::nullopt;
    return dialog.password();
}

void LobbyDialogs::showStatus(std::string_view text) {
    // With no top-level window, the join wait is not shown at all.
    if (Window* top = owner_.topLevel()) status_.ShowStatus(*top, CMsgDlg::kJoinWait, text, CMsgDlg::kPlain);
}

void LobbyDialogs::showMessage(std::string_view text) {
    if (WindowManager* windows = owner_.manager()) ShowMessage(*windows, text, &font_);
}

void LobbyDialogs::playClick() {
    SkinClickSound::play();
}

}  // namespace zembla
