// What the master and the game servers share inside the one process: the
// options, the channels, the directory of online users, the account store,
// the connections and the addresses the clients are given.
#pragma once

#include <cstdint>
#include <string>

#include "core/AccountStore.h"
#include "core/ChannelLayout.h"
#include "core/ChannelRoster.h"
#include "core/ServerOptions.h"
#include "core/UserDirectory.h"

namespace zembla {

class Peer;

class PeerTable {
  public:
    virtual ~PeerTable() = default;
    virtual Peer* findPeer(int id) = 0;
};

struct ServerContext {
    ServerContext(const ServerOptions& o, const ChannelLayout& l, AccountStore& s, PeerTable& p)
        : options(o), layout(l), roster(l), store(s), peers(p) {}

    const ServerOptions& options;
    const ChannelLayout& layout;
    ChannelRoster roster;
    UserDirectory users;
    AccountStore& store;
    PeerTable& peers;
    std::string publicHost = "127.0.0.1";  // the address handed to clients
    uint16_t gamePorts[2] = {0, 0};
    uint16_t httpPort = 0;  // 0: no web pages
    Clock::time_point now = Clock::now();

    Peer* peerOf(const OnlineUser& u) { return u.peerId < 0 ? nullptr : peers.findPeer(u.peerId); }
};

}  // namespace zembla
