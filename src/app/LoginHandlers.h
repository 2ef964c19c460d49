// LoginHandlers: the log-in road — the master server's handshake, the game
// server's greeting, the log-in and its refusals, a redirect, the site
// configuration with the server clock, and the server's order to quit.
// They belong to the shell: they drive the progress window, the intro and the
// first screen switch through DispatchHost, and set the screens up for the
// user through LoginScreens.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "app/DispatchHost.h"
#include "app/GameServerConnector.h"
#include "app/MessageDispatcher.h"
#include "app/MessageSend.h"
#include "model/session/SessionState.h"
#include "protocol/LoginMessages.h"

namespace zembla {

// What the log-in asks of the screens once the server has accepted the user.
class LoginScreens {
  public:
    // The match object starts afresh.
    virtual void resetGame() = 0;
    // The game room's banner view shows this address.
    virtual void setRoomBanner(std::string_view url) = 0;
    // Base address of the web profile window (the user's id is appended to it).
    virtual void setWebProfileBase(std::string_view url) = 0;
    // The channel screen's hidden start-page view goes to this address.
    virtual void navigateStartPage(std::string_view url) = 0;

  protected:
    ~LoginScreens() = default;
};

class LoginHandlers {
  public:
    LoginHandlers(DispatchHost& host, LoginScreens& screens, SessionState& state, MessageSink& sink,
                  GameServerConnector& connector);

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    // The machine identifier sent in MSG_LOGIN (at most 32 bytes are sent).
    // Read from the system's machine id at construction.
    void setMachineId(std::string id) { machineId_ = std::move(id); }

    // The start page's server text: the channel name, or the part before its
    // first '-' when the name is longer than 2 bytes and the '-' is not its
    // first byte. CP949 bytes in and out.
    static std::string_view startPageServer(std::string_view channelName);
    // Percent-encoding of the server text (CP949 bytes): a leading "http://"
    // (any case, text of 8 bytes or more) stays as it is, then every byte
    // outside the kept set becomes %XX. The result is at most 1023 bytes
    // (a 1024-byte buffer with its terminator); an escape is never cut.
    static std::string percentEncodeServer(std::string_view text);

    void onMasterHello(const MsgMasterHello& m);
    void onMasterRefuse(const MsgMasterRefuse& m);
    void onMasterAssign(const MsgMasterAssign& m);
    void onHello(const MsgHello& m);
    void onRedirect(const MsgRedirect& m);
    void onSiteConfig(const MsgSiteConfig& m);
    void onLoginOk(const MsgLoginOk& m);
    void onLoginRefused(const MsgLoginRefused& m);
    void onForceQuit(const MsgForceQuit& m);

  private:
    void sendLogin();
    void finishFirstLogin(const MsgLoginOk& m);
    void openStartPage();
    void versionMismatch(int slot, std::string_view text);

    DispatchHost& host_;
    LoginScreens& screens_;
    SessionState& state_;
    MessageSink& sink_;
    GameServerConnector& connector_;
    std::string machineId_;
};

// A received text as it is shown: up to its first NUL.
inline std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

}  // namespace zembla
