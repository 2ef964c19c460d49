#include "lobby/LobbyDialogs.h"

#include "controls/SkinClickSound.h"
#include "dialogs/CMessageDlg.h"
#include "platform/Window.h"

namespace zembla {

void LobbyDialogs::showStatus(std::string_view text) {
    if (Window* top = owner_.topLevel()) status_.ShowStatus(*top, CMsgDlg::kJoinWait, text, CMsgDlg::kPlain);
}

void LobbyDialogs::showMessage(std::string_view text) {
    if (WindowManager* windows = owner_.manager()) ShowMessage(*windows, text, &font_);
}

void LobbyDialogs::playClick() {
    SkinClickSound::play();
}

}  // namespace zembla
