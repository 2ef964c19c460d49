// The server process: the listening sockets of the master and the two game
// servers, one single-threaded poll loop over every connection and standard
// input (the operator's commands), the web pages on their own thread, and a
// clean stop on SIGINT, SIGTERM or the quit command.
#pragma once

#include <poll.h>

#include <csignal>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ChannelLayout.h"
#include "core/GameService.h"
#include "core/HttpPortal.h"
#include "core/MasterService.h"
#include "core/Peer.h"
#include "core/ServerClock.h"
#include "core/ServerContext.h"
#include "core/ServerOptions.h"
#include "core/SqliteAccountRepository.h"

namespace zembla {

class ServerCore : public PeerTable {
  public:
    explicit ServerCore(const ServerOptions& options);
    ~ServerCore() override;

    // Opens the store, reads the channels, listens; false with a message.
    bool start(std::string& error);
    // Serves until a stop is asked for, then closes every connection and the store.
    void run();
    // Safe from a signal handler.
    static void requestStop() { stopRequested_ = 1; }

    // "ready master=P game1=P game2=P http=P"
    std::string portsLine() const;
    // Runs one operator command; returns what it prints.
    std::string command(std::string_view line);

    Peer* findPeer(int id) override;

  private:
    // Reads the data folder's picture index and points its base address at the web pages.
    void loadPictures();
    int listenOn(uint16_t port, uint16_t& actual, std::string& error);
    void pollOnce();
    void accept(int listener, PeerRole role, int server);
    void readFrom(Peer& peer);
    bool deliver(Peer& peer, const StreamCutter::Message& m);
    void removeClosed();
    void readStdin();
    // What falls due with the clock: match ends, the bots' and residents'
    // moves, and once a second the sweep.
    void runTimers();
    // "clock MS": moves a --manual-clock in steps, running the timers at each.
    std::string moveClock(int ms);
    void shutdown();

    static volatile std::sig_atomic_t stopRequested_;

    ServerOptions options_;
    SystemServerClock systemClock_;
    SteppedServerClock steppedClock_;
    ServerClock& clock_;  // the stepped one with --manual-clock
    ChannelLayout layout_;
    SqliteAccountRepository store_;
    std::unique_ptr<ServerContext> ctx_;
    std::unique_ptr<MasterService> master_;
    std::unique_ptr<GameService> game_;
    HttpPortal http_;
    int masterListener_ = -1;
    int gameListeners_[2] = {-1, -1};
    std::map<int, std::unique_ptr<Peer>> peers_;
    std::vector<pollfd> pollFds_;  // reused by every turn of the loop
    std::vector<int> pollIds_;
    int nextPeerId_ = 1;
    bool stdinOpen_ = false;
    bool quit_ = false;
    std::string stdinLine_;
    SteadyTime lastSweep_{};
};

}  // namespace zembla
