/*
 * Copies the server's record of the local user into the session, then asks the view to redraw the
 * record texts. The message is accepted from any connection.
 */
#include "lobby/LobbyHandlers.h"

namespace zembla {

bool LobbyHandlers::registerRoutes(MessageDispatcher& dispatcher) {
    using H = LobbyHandlers;
    return dispatcher.add({
        routeTo<&H::onMyRecord>(*this, From::Any),
    });
}

void LobbyHandlers::onMyRecord(const MsgMyRecord& m) {
    UserInfo& me = state_.localUser;
    me.counter4 = m.counter4;
    me.wins = m.wins;
    me.losses = m.losses;
    me.points = m.points;
    view_.refreshMyRecord();
}

}  // namespace zembla
