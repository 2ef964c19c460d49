// CLobyDlg: the lobby. For now it holds the chat pane the shell and the
// dispatcher write into, asks the server for the room and user lists, and
// keeps the refusal options read at log-in; the lists, the chat input and
// the buttons come with the lobby itself.
#pragma once

#include <functional>

#include "app/ChatPane.h"
#include "app/ScreenViews.h"
#include "lobby/LobbyView.h"
#include "platform/Window.h"

namespace zembla {

class Font;
class MessageSink;
class SessionState;

class CLobyDlg final : public Window, public LobbyScreenView, public LobbyView {
  public:
    CLobyDlg(Font& font, SessionState& session, MessageSink& sink);
    ~CLobyDlg() override;

    // Switches the display to full screen; false when it cannot.
    void setFullScreenSwitch(std::function<bool()> fn) { fullScreen_ = std::move(fn); }

    Window& window() override { return *this; }
    bool createScreen(Window& mainWindow) override;
    ChatPaneView& chatPane() override { return chat_; }
    void clearChatInput() override {}
    void focusChatInput() override {}
    void refreshRoomListHover() override {}
    void showAllUsers() override {}
    void showGradeBadge() override {}
    void moveGradeBadge() override {}
    void destroyGradeBadge() override {}
    void clearHiddenChat() override {}
    void requestLists() override;
    void greetAfterLogin(bool soundDeviceFailed) override;
    void greetOnReturn() override;
    void tickRefuseInvitations() override { refuseInvitations_ = true; }
    void tickRefuseWhispers() override;
    bool enterFullScreenSilently() override { return fullScreen_ && fullScreen_(); }

    // LobbyView
    void refreshMyRecord() override { invalidate(); }

    bool refusesInvitations() const { return refuseInvitations_; }
    bool refusesWhispers() const { return refuseWhispers_; }
    ChatPane& chatControl() { return chat_; }

    void onPaint(PaintContext& ctx) override;

  private:
    Font& font_;
    SessionState& session_;
    MessageSink& sink_;
    ChatPane chat_;
    std::function<bool()> fullScreen_;
    bool refuseInvitations_ = false;
    bool refuseWhispers_ = false;
};

}  // namespace zembla
