// What the master and the game servers share inside the one process: the
// options, the channels, the directory of online users, the rooms, the
// account store, the connections and the addresses the clients are given,
// and the one clock and one seeded random source of the whole server.
#pragma once

#include <cstdint>
#include <string>

#include "core/AccountRepository.h"
#include "core/ChannelLayout.h"
#include "core/ChannelRoster.h"
#include "core/GameWorld.h"
#include "core/ServerClock.h"
#include "core/ServerOptions.h"
#include "core/SocketOutbox.h"
#include "core/UserDirectory.h"
#include "core/rooms/RoomTable.h"
#include "core/social/BadUserReports.h"
#include "core/social/BanishVotes.h"
#include "model/core/SeededRandom.h"

namespace zembla {

class Peer;

class PeerTable {
  public:
    virtual ~PeerTable() = default;
    virtual Peer* findPeer(int id) = 0;
};

struct ServerContext {
    ServerContext(const ServerOptions& o, const ChannelLayout& l, AccountRepository& s, PeerTable& p,
                  ServerClock& c, uint64_t seed)
        : options(o), layout(l), roster(l), store(s), peers(p), outbox(users, p), clock(c), random(seed) {}

    const ServerOptions& options;
    const ChannelLayout& layout;
    ChannelRoster roster;
    UserDirectory users;
    RoomTable rooms;
    AccountRepository& store;
    PeerTable& peers;
    SocketOutbox outbox;
    ServerClock& clock;
    SeededRandom random;
    RoomPictures pictures;                 // the data folder's picture index
    MatchTable matches;                    // the running matches
    BanishVotes votes;                     // the banish votes under way
    ReportLimit reportLimit;               // the bad-user reports' rate limit
    std::string publicHost = "127.0.0.1";  // the address handed to clients
    uint16_t gamePorts[2] = {0, 0};
    uint16_t httpPort = 0;  // 0: no web pages

    GameWorld world() {
        return {roster,    users,    rooms,  outbox, clock,       random,
                &pictures, &matches, &store, &votes, &reportLimit};
    }
    Peer* peerOf(const OnlineUser& u) { return u.peerId < 0 ? nullptr : peers.findPeer(u.peerId); }
};

}  // namespace zembla
