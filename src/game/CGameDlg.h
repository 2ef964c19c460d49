// CGameDlg: the game room screen. It shows the room's seats, buttons and
// chat, fetches the room's pictures in the background and reports how many
// it holds, and turns clicks into the room's commands. What the room's
// handlers ask of it comes through GameRoomView; what only the main window
// and the lobby can do (switching screens, the lobby's join wait) goes
// through its hooks.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "controls/CGraphButton.h"
#include "game/CPicDownMan.h"
#include "game/GameRoomView.h"
#include "game/PictureDownload.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class GameRoom;
class GameRoomCommands;
class MessageSink;
class SessionState;
class SharedSprites;

class CGameDlg final : public Window, public GameRoomScreenView, public GameRoomView {
  public:
    struct Hooks {
        std::function<void()> showRoomScreen;  // the main window's switch, with the lobby music
        std::function<void()> showLobbyScreen;
        std::function<void(bool joined)> roomRequestAnswered;
        std::function<void(std::string_view text)> showMessage;
    };

    CGameDlg(Font& font, SessionState& session, MessageSink& sink, GameRoom& room,
             CPicDownMan::Config download = {});
    ~CGameDlg() override;

    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void setCommands(GameRoomCommands* commands) { commands_ = commands; }
    // The start-up sprites: the background and the buttons are drawn from them.
    void setSprites(SharedSprites* sprites);

    // --- GameRoomScreenView ---------------------------------------------------
    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    ChatPaneView& chatPane() override { return chat_; }
    void resetChatPane() override;
    void clearChatInput() override {}
    void focusChatInput() override {}
    void clearHiddenChat() override {}
    void leaveRoom() override;
    void freeBanner() override { banner_.clear(); }
    void setBanner(std::string_view address) override { banner_ = address; }
    void resetGame() override {}
    void showPointGained() override {}

    // --- GameRoomView ---------------------------------------------------------
    void roomRequestAnswered(bool joined) override;
    void showRoomScreen() override;
    void showLobbyScreen() override;
    void seatChanged(int) override { invalidate(); }
    void refreshRoom() override { invalidate(); }
    void startPictureDownload(const PictureCatalogue& catalogue, int layout, int pictures) override;
    void restartPictureDownload(int layout, int pictures) override;
    void stopPictureDownload() override { download_.onReturnToLobby(); }

    const std::string& banner() const { return banner_; }
    const GameRoom& room() const { return room_; }
    int downloadJob() const { return download_.currentJob(); }
    // The top button with this command id, or nullptr.
    const CGraphButton* topButton(int id) const;

    void onPaint(PaintContext& ctx) override;
    intptr_t onMessage(const WindowMessage& m) override;
    void onDestroy() override;
    void onMouseDown(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onCommand(int id, int notifyCode, Window* from) override;

  private:
    // A sprite button drawn on the page the screen paints.
    class PageButton : public CGraphButton {
      public:
        void drawOn(CPage& page) {
            page_ = &page;
            draw();
        }
    };

    void createButtons();
    void paintTitle(CPage& page);
    void paintSeat(CPage& page, int tableIndex);
    void picturesDone(uintptr_t done, intptr_t job);
    void pictureFailed(uintptr_t index, intptr_t job);

    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    GameRoom& room_;
    GameRoomCommands* commands_ = nullptr;
    SharedSprites* sprites_ = nullptr;
    std::array<PageButton, 6> topButtons_;
    Hooks hooks_;
    ChatPane chat_;
    std::string banner_;
    CPicDownMan downloader_;
    PictureDownload download_{downloader_};
};

}  // namespace zembla
