// LobbyHandlers: the lobby's messages. Each handler updates the session or
// the lobby's models, then tells the view.
#pragma once

#include "app/MessageDispatcher.h"
#include "lobby/LobbyView.h"
#include "model/session/SessionState.h"
#include "protocol/LobbyMessages.h"

namespace zembla {

class LobbyHandlers {
  public:
    LobbyHandlers(LobbyView& view, SessionState& state) : view_(view), state_(state) {}

    // False when another feature already routes one of its signals.
    bool registerRoutes(MessageDispatcher& dispatcher);

    // My own record as the server keeps it, in any state.
    void onMyRecord(const MsgMyRecord& m);

  private:
    LobbyView& view_;
    SessionState& state_;
};

}  // namespace zembla
