// CSockCmnd: the hidden child of the main window that hears the connections'
// notifications. It cuts each connection's incoming bytes into whole messages
// and hands every one to the main window (message 1524 with a
// ReceivedMessage), and it decides what a lost or failed connection means for
// the client from the connection state: which text is shown and whether the
// client ends.
#pragma once

#include <cstdint>

#include "platform/Window.h"

namespace zembla {

class CSockMan;
class ShellActions;
class SessionState;

class CSockCmnd final : public Window {
  public:
    static constexpr int kControlId = 5454;

    CSockCmnd(SessionState& session, CSockMan& sockets, ShellActions& shell);
    ~CSockCmnd() override;

    // Creates the hidden child under the main window and makes it the socket
    // table's notify window.
    bool open(Window& mainWindow);

    intptr_t onMessage(const WindowMessage& m) override;
    // Connections cannot outlive the window their notices go to.
    void onDestroy() override;

  private:
    // The connection of the notice, when the slot still holds it.
    class CDataSock* connectionOf(const WindowMessage& m) const;
    void onReadable(const WindowMessage& m);
    void onDead(const WindowMessage& m);
    void onFailed(const WindowMessage& m);
    void showNotice(const char* text);

    SessionState& session_;
    CSockMan& sockets_;
    ShellActions& shell_;
};

}  // namespace zembla
