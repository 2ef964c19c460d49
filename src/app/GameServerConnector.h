// GameServerConnector: opens the connection to the game server named in the
// session (serverAddress:serverPort) for a log-in, a redirect or a channel
// move. When no connection can even be started, the transport has shown why
// and will not report the slot again, so the client leaves here as it does
// for a game server that cannot be reached.
#pragma once

#include "app/DispatchHost.h"
#include "app/MessageSend.h"
#include "model/session/SessionState.h"

namespace zembla {

class GameServerConnector {
  public:
    GameServerConnector(DispatchHost& host, SessionState& state, MessageSink& sink)
        : host_(host), state_(state), sink_(sink) {}

    // Connects and keeps the slot in the session; on failure tells the user
    // and ends the log-in (or, during a channel move, the client).
    void connect();

  private:
    DispatchHost& host_;
    SessionState& state_;
    MessageSink& sink_;
};

}  // namespace zembla
