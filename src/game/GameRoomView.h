// GameRoomView: what the room's handlers and commands ask of the client — the
// lobby's join wait, the switch between the lobby and the room screen, the
// room screen's panels, and the picture download. The program implements it
// over its screens; tests record the calls.
#pragma once

#include "protocol/GameRecords.h"

namespace zembla {

class GameRoomView {
  public:
    // The server answered the lobby's create or join request: the lobby's
    // joining flag is cleared and its wait window closed (joined) or
    // cancelled.
    virtual void roomRequestAnswered(bool joined) = 0;
    // The main window shows the room screen and plays the lobby music.
    virtual void showRoomScreen() = 0;
    // The main window shows the lobby again with its lists.
    virtual void showLobbyScreen() = 0;
    // One seat's panel (table index) is drawn again.
    virtual void seatChanged(int tableIndex) = 0;
    // The title, the buttons and the settings board are drawn again.
    virtual void refreshRoom() = 0;
    // The room's picture catalogue arrived: kept, and the download begun again.
    virtual void startPictureDownload(const PictureCatalogue& catalogue, int layout, int pictures) = 0;
    // The pictures per match or the layout changed.
    virtual void restartPictureDownload(int layout, int pictures) = 0;
    // Back in the lobby: no more pictures are fetched for the room.
    virtual void stopPictureDownload() = 0;

  protected:
    ~GameRoomView() = default;
};

// A client without a room screen: nothing is shown or fetched.
class NullGameRoomView final : public GameRoomView {
  public:
    void roomRequestAnswered(bool) override {}
    void showRoomScreen() override {}
    void showLobbyScreen() override {}
    void seatChanged(int) override {}
    void refreshRoom() override {}
    void startPictureDownload(const PictureCatalogue&, int, int) override {}
    void restartPictureDownload(int, int) override {}
    void stopPictureDownload() override {}
};

}  // namespace zembla
