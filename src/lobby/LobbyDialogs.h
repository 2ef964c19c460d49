// LobbyDialogs: the lobby's host in the program — the room creation and
// room password dialogs, the join wait in the status window, refusals and
// the click sound, and the item shop it is given.
#pragma once

#include <ctime>
#include <functional>

#include "dialogs/CMsgDlg.h"
#include "lobby/ItemShop.h"
#include "lobby/LobbyHost.h"
#include "lobby/RoomCreationForm.h"
#include "model/core/SeededRandom.h"

namespace zembla {

class Font;
class SessionState;
class Window;

class LobbyDialogs final : public NullLobbyHost {
  public:
    LobbyDialogs(Window& owner, Font& font, const SessionState& session);

    // The item shop: the lobby's item button and banner and the super-room
    // box open it (nothing opens without one).
    void setItemShop(ItemShop* shop) { shop_ = shop ? shop : &nullShop_; }
    // The computer's clock, in seconds (the server time is it less the
    // session's offset).
    void setClock(std::function<std::time_t()> now) { now_ = std::move(now); }
    // Where the creation dialog's refusals go (the message box by default).
    void setRefusalSink(std::function<void(std::string_view)> fn) { refusals_ = std::move(fn); }
    // The program's random source (the default titles of new rooms); a
    // fixed seed until one is given.
    void setRandom(SeededRandom* random) { random_ = random ? random : &ownRandom_; }
    SeededRandom& random() { return *random_; }

    std::optional<NewRoomChoice> createRoomDialog() override;
    std::optional<std::string> roomPasswordDialog(const RoomInfo& room) override;
    void openItemWindow() override { shop_->openItemWindow(); }
    void openItemShop(int tab, int kind, int item) override { shop_->openModal(tab, kind, item); }

    void setStatusActions(CMsgDlg::Actions actions) { status_.setActions(std::move(actions)); }

    void showStatus(std::string_view text) override;
    void showMessage(std::string_view text) override;
    void playClick() override;
    CMsgDlg& status() { return status_; }

  private:
    SuperRoomRights rights() const;
    Rect mainWindowRect();

    Window& owner_;
    Font& font_;
    const SessionState& session_;
    NullItemShop nullShop_;
    ItemShop* shop_ = &nullShop_;
    std::function<std::time_t()> now_;
    std::function<void(std::string_view)> refusals_;
    SeededRandom ownRandom_{1};
    SeededRandom* random_ = &ownRandom_;
    CMsgDlg status_;
};

}  // namespace zembla
