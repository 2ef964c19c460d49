// CGameDlg: the game room. For now it holds the room's chat pane and leaves
// the room when asked; the play screen, the seats and the items come with the
// game room itself.
#pragma once

#include <string>

#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class MessageSink;
class SessionState;

class CGameDlg final : public Window, public GameRoomScreenView {
  public:
    CGameDlg(Font& font, SessionState& session, MessageSink& sink);
    ~CGameDlg() override;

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

    const std::string& banner() const { return banner_; }
    void onPaint(PaintContext& ctx) override;

  private:
    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    ChatPane chat_;
    std::string banner_;
};

}  // namespace zembla
