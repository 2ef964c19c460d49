// LobbyHost: what the lobby's commands ask of the dialogs and of the main
// window. The dialogs of room creation, the room password and the item shop
// come with their own screens; until then NullLobbyHost answers Cancel and
// opens nothing, so their buttons do nothing visible. The report, the
// profile, the find result, the whisper window and the options are features
// of their own (report/, profile/, dialogs/CResultFindDlg, whisper/, options/),
// shared with the game room.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/RoomRecords.h"
#include "protocol/UserInfo.h"

namespace zembla {

// What the room creation dialog fills in (the rest of the request is the lobby's).
struct NewRoomChoice {
    std::string title;  // UTF-8
    int16_t maxPlayers = 2;
    uint8_t secret = 0;
    uint8_t itemMode = 0;
    uint8_t gameMode = 0;
    uint8_t pictures = 6;
    uint8_t superRoom = 0;
    std::string password;  // UTF-8, for a secret room
};

class LobbyHost {
  public:
    virtual ~LobbyHost() = default;

    // Room creation (modal); nothing on Cancel.
    virtual std::optional<NewRoomChoice> createRoomDialog() = 0;
    // The password of a secret room (modal); nothing on Cancel.
    virtual std::optional<std::string> roomPasswordDialog(const RoomInfo& room) = 0;
    // The game-item window of the main window, unless it is open already.
    virtual void openItemWindow() = 0;
    // The item shop dialog (the banner's click).
    virtual void openItemShop(int tab, int kind, int item) = 0;

    // Windows that exist now.
    virtual void showStatus(std::string_view text) = 0;  // the join wait
    virtual void showMessage(std::string_view text) = 0;
    virtual void playClick() = 0;
};

// The dialogs of the next screens answer Cancel; the rest does nothing.
class NullLobbyHost : public LobbyHost {
  public:
    std::optional<NewRoomChoice> createRoomDialog() override { return std::nullopt; }
    std::optional<std::string> roomPasswordDialog(const RoomInfo&) override { return std::nullopt; }
    void openItemWindow() override {}
    void openItemShop(int, int, int) override {}
    void showStatus(std::string_view) override {}
    void showMessage(std::string_view) override {}
    void playClick() override {}
};

}  // namespace zembla
