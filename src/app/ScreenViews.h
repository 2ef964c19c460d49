// What the main window asks of its three screens. The screens live above the
// shell (they call into it), so the shell knows them only through these
// views; the program's entry point hands the concrete screens over. What a
// feature's handlers ask of its screen is in the feature's own view
// (channel/ChannelView.h, lobby/LobbyView.h).
#pragma once

#include <string_view>

#include "gfx/Rgb.h"

namespace zembla {

class Window;

// A pane of coloured chat lines (texts in UTF-8, "\n" ends a line).
class ChatPaneView {
  public:
    virtual void appendChat(std::string_view text, Rgb colour) = 0;
    virtual void clearChat() = 0;

  protected:
    ~ChatPaneView() = default;
};

class ScreenView {
  public:
    // The screen's dialog, a child of the main window.
    virtual Window& window() = 0;
    // Creates the dialog under the main window; false when it cannot.
    virtual bool createScreen(Window& mainWindow) = 0;

  protected:
    ~ScreenView() = default;
};

// The channel selection screen.
class ChannelScreenView : public ScreenView {
  public:
    virtual void setTitleText(std::string_view title) = 0;
    // Lets the screen rebuild itself; this creates its web view again.
    virtual void refreshScreen() = 0;
    virtual void releaseWebView() = 0;
    virtual void showBanner(std::string_view address) = 0;
    // The hidden start-page view goes to this address.
    virtual void navigateStartPage(std::string_view address) = 0;
    // The news pane.
    virtual ChatPaneView& newsPane() = 0;
    virtual void scrollNewsToTop() = 0;

  protected:
    ~ChannelScreenView() = default;
};

// The lobby.
class LobbyScreenView : public ScreenView {
  public:
    virtual ChatPaneView& chatPane() = 0;
    virtual void clearChatInput() = 0;
    virtual void focusChatInput() = 0;
    // A mouse move to the room list, so its hover state is current again.
    virtual void refreshRoomListHover() = 0;
    // Command 1029: show every user of the channel.
    virtual void showAllUsers() = 0;
    // The game-grade badge beside the lobby (created the first time).
    virtual void showGradeBadge() = 0;
    virtual void moveGradeBadge() = 0;
    virtual void destroyGradeBadge() = 0;
    // Empties the room and user lists and asks the server for both.
    virtual void requestLists() = 0;
    // The greeting lines: after the log-in or a channel change (with the
    // sound device's state), and on coming back from a room.
    virtual void greetAfterLogin(bool soundDeviceFailed) = 0;
    virtual void greetOnReturn() = 0;
    // The options read at log-in: the "초대거부" and "귓말거부" boxes
    // (ticking the second tells the server).
    virtual void tickRefuseInvitations() = 0;
    virtual void tickRefuseWhispers() = 0;
    // The full-screen toggle, switched without its question; false when the
    // display could not be switched.
    virtual bool enterFullScreenSilently() = 0;

  protected:
    ~LobbyScreenView() = default;
};

// The game room.
class GameRoomScreenView : public ScreenView {
  public:
    virtual ChatPaneView& chatPane() = 0;
    // The chat pane emptied, with the room's help line.
    virtual void resetChatPane() = 0;
    virtual void clearChatInput() = 0;
    virtual void focusChatInput() = 0;
    // Command 1008: leave the room.
    virtual void leaveRoom() = 0;
    // The room is left at once, during a match too (no exit reservation):
    // the program is ending.
    virtual void leaveRoomNow() = 0;
    virtual void freeBanner() = 0;
    virtual void setBanner(std::string_view address) = 0;
    // The match object starts afresh.
    virtual void resetGame() = 0;
    // The play screen's short point-gained effect, from the tick count now.
    virtual void showPointGained() = 0;

  protected:
    ~GameRoomScreenView() = default;
};

}  // namespace zembla
