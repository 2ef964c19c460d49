/*
 * Owns the handler set of every feature and wires each one to the shared host, session state, sink
 * and views. Members are built in their declaration order, and connector_, roomCommands_ and
 * roomExit_ are handed to members built after them, so they need to be declared before those
 * members. The profile, banish and shop views are optional; when one is missing, a null object
 * held as a member stands in for it.
 */
#include "client/ClientFeatures.h"

namespace zembla {

// connector_ is shared by the login and channel handlers; a missing profile, banish or shop view
// is replaced by nullProfile_, nullVote_ or nullShop_, so every handler gets a reference.
ClientFeatures::ClientFeatures(DispatchHost& host, SessionState& state, MessageSink& sink, Views views)
    : connector_(host, state, sink),
      login_(host, views.login, state, sink, connector_),
      notices_(host, views.announcements, state),
      channel_(host, views.channel, state, sink, connector_),
      lobby_(views.lobby, state),
      lobbyLists_(host, views.lobbyLists, views.lobbyListModels, state, sink),
      chat_(views.chat, state),
      invite_(views.invite, views.lobbyListModels.rooms, views.lobbyListModels.users, views.room, state,
              sink),
      roomCommands_(views.room, state, sink, views.gameRoom),
      room_(host, views.gameRoom, views.chat, views.room, roomCommands_, state, sink),
      roomExit_(roomCommands_),
      match_(host, views.matchView, roomExit_, {views.room, views.match, views.results}, state),
      items_(views.matchView, views.room, views.match, state),
      profile_(views.profile ? *views.profile : nullProfile_, state),
      banish_(views.banish ? *views.banish : nullVote_, views.chat, views.room, state),
      shop_(host, views.shop ? *views.shop : nullShop_, state) {}

bool ClientFeatures::registerRoutes(MessageDispatcher& dispatcher) {
    // Each later call comes before "&& all", so every feature still registers after an earlier one
    // fails, and all ends up false if any of them failed.
    bool all = login_.registerRoutes(dispatcher);
    all = notices_.registerRoutes(dispatcher) && all;
    all = channel_.registerRoutes(dispatcher) && all;
    all = lobby_.registerRoutes(dispatcher) && all;
    all = lobbyLists_.registerRoutes(dispatcher) && all;
    all = chat_.registerRoutes(dispatcher) && all;
    all = invite_.registerRoutes(dispatcher) && all;
    all = room_.registerRoutes(dispatcher) && all;
    all = match_.registerRoutes(dispatcher) && all;
    all = items_.registerRoutes(dispatcher) && all;
    all = profile_.registerRoutes(dispatcher) && all;
    all = banish_.registerRoutes(dispatcher) && all;
    all = shop_.registerRoutes(dispatcher) && all;
    return all;
}

}  // namespace zembla
