// The master server: greets every connection with its protocol version and
// answers the log-in with the game server to use, or with a refusal.
#pragma once

#include "core/ServerContext.h"
#include "net/MessageReader.h"

namespace zembla {

class Peer;

class MasterService {
  public:
    explicit MasterService(ServerContext& ctx) : ctx_(ctx) {}

    void onConnect(Peer& peer);
    void onMessage(Peer& peer, MessageReader& reader);

    // The game server (0 or 1) for a log-in naming `group`: the server that
    // hosts the group, or the next in turn for -1 or an unknown group.
    int chooseServer(int32_t group);

  private:
    ServerContext& ctx_;
    int nextServer_ = 0;
};

}  // namespace zembla
