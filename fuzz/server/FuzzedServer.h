// The game servers' logic without listening sockets, for the fuzz target: a
// server context over an in-memory account store and a manual clock, the
// game service, and one connection per fuzzed user — a socket pair whose far
// end is drained after every step, so the sealed messages go where a
// client's would. Rooms get a catalogue of generated pictures, so matches can
// start.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ChannelLayout.h"
#include "core/GameService.h"
#include "core/Peer.h"
#include "core/ServerContext.h"
#include "core/ServerOptions.h"
#include "core/SqliteAccountRepository.h"

namespace zembla::fuzz {

class FuzzedServer final : public PeerTable {
  public:
    FuzzedServer(int users, int bots, int residents);
    ~FuzzedServer() override;

    // One message from the user number `index`, as his connection would hand
    // it over; nothing when he is not connected.
    void receive(int index, int16_t signal, const uint8_t* body, int length);
    // Drops the user's connection, or logs him in again when he has none.
    void toggleConnection(int index);
    // Moves the clock in the steps of the server's loop, with its timers at each.
    void advance(std::chrono::milliseconds by);
    // Reads what the connections were sent and handles the ones that closed.
    void settle();

    ServerContext& context() { return *ctx_; }
    AccountRepository& store() { return store_; }
    int users() const { return static_cast<int>(clients_.size()); }

    Peer* findPeer(int id) override;

  private:
    struct Client {
        int peerId = 0;  // 0: not connected
        int farEnd = -1;
    };

    // A new connection of the user to game server 0 or 1.
    void connect(int index, int server);
    void login(int index);
    void givePictures();
    void removeClosed();
    void runTimers();

    ServerOptions options_;
    ChannelLayout layout_ = ChannelLayout::defaults();
    SqliteAccountRepository store_;
    ManualServerClock clock_{1'800'000'000'000};
    std::unique_ptr<ServerContext> ctx_;
    std::unique_ptr<GameService> game_;
    std::map<int, std::unique_ptr<Peer>> peers_;
    std::vector<Client> clients_;
    int nextPeerId_ = 1;
    SteadyTime lastSweep_{};
};

}  // namespace zembla::fuzz
