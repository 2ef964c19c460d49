// LobbyDialogs: the lobby's host in the program — the join wait in the
// status window, refusals and find results in the message dialog, the click
// sound. The dialogs of the next screens (room creation and password,
// whisper window, report, options, profile, item shop) answer Cancel and
// open nothing until they exist.
#pragma once

#include <functional>

#include "dialogs/CMsgDlg.h"
#include "lobby/LobbyHost.h"

namespace zembla {

class Font;
class Window;

class LobbyDialogs final : public NullLobbyHost {
  public:
    LobbyDialogs(Window& owner, Font& font) : owner_(owner), font_(font), status_(font) {}

    void setReportCooldown(std::function<void()> fn) { cooldown_ = std::move(fn); }
    void setStatusActions(CMsgDlg::Actions actions) { status_.setActions(std::move(actions)); }

    void showStatus(std::string_view text) override;
    void showMessage(std::string_view text) override;
    void showFindResult(std::string_view text) override { showMessage(text); }
    void startReportCooldown() override {
        if (cooldown_) cooldown_();
    }
    void playClick() override;
    CMsgDlg& status() { return status_; }

  private:
    Window& owner_;
    Font& font_;
    CMsgDlg status_;
    std::function<void()> cooldown_;
};

}  // namespace zembla
