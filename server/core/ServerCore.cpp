/*
 * Runs the whole server on one thread with poll over three listeners (the master and two game
 * servers), optional operator input and every peer. start loads the channel layout and store,
 * builds the shared context with the chosen clock and seed, then the services, listeners, web
 * portal and pictures, in that order. run repeats pollOnce until a signal or quit. Each pass
 * accepts, flushes and reads peers, hands cut messages to the service of the peer's role, runs
 * timers, then removes closed peers. Closing during handling therefore only marks a peer, and
 * removal happens in one place.
 */
#include "core/ServerCore.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/ServerLog.h"

namespace zembla {

// volatile sig_atomic_t lets a signal handler set this flag. run checks it before each pollOnce,
// which waits at most 250 ms.
volatile std::sig_atomic_t ServerCore::stopRequested_ = 0;

namespace {

// Keeps the existing flags and adds O_NONBLOCK; returns false if either fcntl fails.
bool setNonBlocking(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

// clock_ refers to the stepped clock under manualClock and to the system clock otherwise, so every
// timer reads whichever was chosen.
ServerCore::ServerCore(const ServerOptions& options)
    : options_(options),
      clock_(options.manualClock ? static_cast<ServerClock&>(steppedClock_) : systemClock_) {}

// Destruction shuts down too, so a core that never ran still closes its sockets, web thread and
// store.
ServerCore::~ServerCore() {
    shutdown();
}

// A closed peer counts as absent, so nothing is sent to a connection that is only waiting for
// removeClosed.
Peer* ServerCore::findPeer(int id) {
    auto it = peers_.find(id);
    return it == peers_.end() || it->second->closed() ? nullptr : it->second.get();
}

// Returns the listening descriptor and writes the bound port to actual. The two ports differ only
// when port is 0 and the system picks one. On failure it returns -1 with error set.
int ServerCore::listenOn(uint16_t port, uint16_t& actual, std::string& error) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    int one = 1;
    // SO_REUSEADDR lets a restarted server bind the port again while old connections linger in
    // TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (inet_pton(AF_INET, options_.bindAddress.c_str(), &addr.sin_addr) != 1) {
        error = "not an IPv4 address: " + options_.bindAddress;
        ::close(fd);
        return -1;
    }
    // The listener is non-blocking so that accept can call accept4 until nothing waits, without
    // stalling the loop.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        !setNonBlocking(fd)) {
        error = "cannot listen on " + options_.bindAddress + ":" + std::to_string(port) + ": " +
                std::strerror(errno);
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    actual = ntohs(addr.sin_port);
    return fd;
}

// The order matters. The context needs the layout, store and seed, and the services need the
// context. The listeners fill ctx_->gamePorts, and the web port must be known before loadPictures
// builds addresses from it.
bool ServerCore::start(std::string& error) {
    if (!options_.channelFile.empty()) {
        if (!ChannelLayout::load(options_.channelFile, layout_, error)) return false;
    } else {
        layout_ = ChannelLayout::defaults();
    }
    if (!store_.open(options_.dbPath, error)) return false;
    // Without --seed a fresh seed is drawn; it is logged either way so the session can be
    // replayed.
    uint64_t seed = options_.seed ? *options_.seed : SystemServerClock::freshSeed();
    ctx_ = std::make_unique<ServerContext>(options_, layout_, store_, *this, clock_, seed);
    serverLog("random seed %llu (--seed replays a session)", static_cast<unsigned long long>(seed));
    if (options_.bindAddress != "0.0.0.0") ctx_->publicHost = options_.bindAddress;
    master_ = std::make_unique<MasterService>(*ctx_);
    game_ = std::make_unique<GameService>(*ctx_);
    game_->populateResidents(options_.residents);
    game_->populateBots(options_.bots);
    uint16_t masterPort = 0;
    masterListener_ = listenOn(options_.masterPort, masterPort, error);
    if (masterListener_ < 0) return false;
    for (int s = 0; s < 2; ++s) {
        // The actual ports go straight into the context, where the master reads them for its
        // assignments.
        gameListeners_[s] = listenOn(options_.gamePorts[s], ctx_->gamePorts[s], error);
        if (gameListeners_[s] < 0) return false;
    }
    // The master's actual port is written back into the options so that portsLine reports it.
    options_.masterPort = masterPort;
    if (!options_.noHttp) {
        // The portal gets an opener for the same database path, because it opens a repository for
        // each request on its own thread.
        if (!http_.start(options_.bindAddress, options_.httpPort, options_.dataDir,
                         SqliteAccountRepository::opener(options_.dbPath), error))
            return false;
        ctx_->httpPort = http_.port();
    }
    loadPictures();
    if (options_.loadRooms > 0) {
        int filled = game_->fillLoadRooms(options_.loadRooms);
        serverLog("load: %d of %d rooms of six playing on game server 1%s", filled, options_.loadRooms,
                  filled < options_.loadRooms ? " (its channels hold no more)" : "");
    }
    stdinOpen_ = options_.readStdin;
    // Standard input is made non-blocking so readStdin can read until EAGAIN without stalling the
    // loop.
    if (stdinOpen_) setNonBlocking(STDIN_FILENO);
    return true;
}

// Rooms get pictures only when the index loads, lists at least one picture and the web port is
// open. Otherwise the base address stays unset and the reason is logged.
void ServerCore::loadPictures() {
    std::string error;
    ctx_->matches.pictures().setFolder(options_.dataDir + "/pic");
    if (!ctx_->pictures.load(options_.dataDir + "/pic/index.json", error)) {
        serverLog("pictures: %s; rooms have no pictures and send no catalogue", error.c_str());
        return;
    }
    const size_t count = ctx_->pictures.pictures().size();
    if (count == 0) {
        serverLog("pictures: the index lists none; rooms have no pictures and send no catalogue");
        return;
    }
    if (ctx_->httpPort == 0) {
        serverLog(
            "pictures: %zu in the index but no web pages serve them; rooms have no pictures and send no "
            "catalogue",
            count);
        return;
    }
    ctx_->pictures.setBaseAddress("http://" + ctx_->publicHost + ":" + std::to_string(ctx_->httpPort) +
                                  "/data/pic");
    serverLog("pictures: %zu in the index", count);
}

std::string ServerCore::portsLine() const {
    return "ready master=" + std::to_string(options_.masterPort) +
           " game1=" + std::to_string(ctx_->gamePorts[0]) + " game2=" + std::to_string(ctx_->gamePorts[1]) +
           " http=" + std::to_string(ctx_->httpPort);
}

void ServerCore::run() {
    serverLog("serving: %s", portsLine().c_str());
    while (!stopRequested_ && !quit_) pollOnce();
    serverLog("stopping");
    // shutdown runs here and again in the destructor; the second time it finds no peers, and the
    // listeners are already -1.
    shutdown();
}

void ServerCore::pollOnce() {
    // The vectors are members reused on every pass, and clear keeps their storage, so nothing is
    // reallocated each loop.
    std::vector<pollfd>& fds = pollFds_;
    std::vector<int>& ids = pollIds_;
    fds.clear();
    ids.clear();
    fds.push_back({masterListener_, POLLIN, 0});
    fds.push_back({gameListeners_[0], POLLIN, 0});
    fds.push_back({gameListeners_[1], POLLIN, 0});
    // Slot 3 always exists so that peers start at index 4; a closed stdin gets fd -1, which poll
    // ignores.
    fds.push_back({stdinOpen_ ? STDIN_FILENO : -1, POLLIN, 0});
    for (auto& [id, peer] : peers_) {
        // POLLOUT is asked only while a peer has unsent bytes; otherwise poll would wake at once
        // for every writable socket.
        fds.push_back({peer->fd(), static_cast<short>(POLLIN | (peer->wantsWrite() ? POLLOUT : 0)), 0});
        ids.push_back(id);
    }
    int n = ::poll(fds.data(), fds.size(), 250);
    if (n > 0) {
        if (fds[0].revents & POLLIN) accept(masterListener_, PeerRole::Master, -1);
        if (fds[1].revents & POLLIN) accept(gameListeners_[0], PeerRole::Game, 0);
        if (fds[2].revents & POLLIN) accept(gameListeners_[1], PeerRole::Game, 1);
        if (fds[3].revents & (POLLIN | POLLHUP | POLLERR)) readStdin();
        for (size_t i = 0; i < ids.size(); ++i) {
            // Peers are looked up again by id because handling an earlier peer may have closed
            // this one, and findPeer returns null for closed ones.
            Peer* peer = findPeer(ids[i]);
            short ev = fds[i + 4].revents;
            if (!peer || ev == 0) continue;
            if (ev & POLLOUT) peer->flush();
            // POLLHUP and POLLERR also go to readFrom, whose recv then reports the end or the
            // error and closes the peer.
            if (ev & (POLLIN | POLLHUP | POLLERR)) readFrom(*peer);
        }
    }
    // Timers and removal run on every pass, whether or not poll reported anything.
    runTimers();
    removeClosed();
}

void ServerCore::runTimers() {
    SteadyTime now = clock_.steadyNow();
    game_->tickMatches();
    // tickMatches runs every pass, while sweep runs only after more than a second of steady time
    // since the last sweep.
    if (now - lastSweep_ > std::chrono::seconds(1)) {
        game_->sweep();
        lastSweep_ = now;
    }
}

std::string ServerCore::moveClock(int ms) {
    if (!options_.manualClock) return "error the clock runs by itself (start with --manual-clock)";
    // Steps no longer than a turn of the loop, so that the bots act as often
    // as they would on the running clock.
    constexpr int kStepMs = 50;
    // For example, 120 ms advances 50, 50, then 20, running the timers after each step, while 0
    // runs none.
    for (int left = ms; left > 0; left -= kStepMs) {
        steppedClock_.advance(std::chrono::milliseconds(std::min(left, kStepMs)));
        runTimers();
    }
    // The reply gives the total the clock has moved since start, not this step.
    return "ok clock " + std::to_string(steppedClock_.elapsed().count());
}

void ServerCore::accept(int listener, PeerRole role, int server) {
    // At most 16 accepts per wakeup, so a burst cannot starve the peers; the listener stays
    // readable for any left waiting.
    for (int i = 0; i < 16; ++i) {
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        // TCP_NODELAY sends small messages at once instead of holding them back to coalesce.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        int id = nextPeerId_++;
        auto peer = std::make_unique<Peer>(id, fd, role, server);
        Peer& p = *peer;
        // The peer is stored before onConnect, so a failed greeting only marks it closed and
        // removeClosed still erases it.
        peers_[id] = std::move(peer);
        if (role == PeerRole::Master)
            master_->onConnect(p);
        else
            game_->onConnect(p);
    }
}

void ServerCore::readFrom(Peer& peer) {
    // At most 8 reads per wakeup, so one busy peer cannot hold the loop; unread data keeps POLLIN
    // set for the next pass.
    for (int reads = 0; reads < 8 && !peer.closed(); ++reads) {
        StreamCutter& cutter = peer.cutter();
        ssize_t n = ::recv(peer.fd(), cutter.space(), static_cast<size_t>(cutter.room()), MSG_DONTWAIT);
        // A recv of 0 means the other side closed in order.
        if (n == 0) return peer.close("closed by the client");
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) peer.close("receive failed");
            return;
        }
        cutter.commit(static_cast<int>(n));
        StreamCutter::Result r = cutter.cut([&](const StreamCutter::Message& m) { return deliver(peer, m); });
        if (r == StreamCutter::Result::Oversize) return peer.close("oversize message");
        // If the buffer is still full after cutting, the next recv would have no room, so the peer
        // is closed.
        if (cutter.full()) return peer.close("receive buffer overflow");
    }
}

bool ServerCore::deliver(Peer& peer, const StreamCutter::Message& m) {
    MessageReader reader;
    // A message that fails to attach is dropped without closing the peer, and cutting goes on.
    if (!reader.attach(m.data, m.length, m.capacity)) {
        if (options_.verbose) serverLog("dropped a message: %s", MessageReader::errorWord(reader.error()));
        return !peer.closed();
    }
    if (options_.verbose)
        serverLog("peer %d: signal %d, %d bytes", peer.id(), reader.signal(), reader.length());
    if (peer.role() == PeerRole::Master)
        master_->onMessage(peer, reader);
    else
        game_->onMessage(peer, reader);
    // Tells the cutter whether the peer is still open after its handler ran.
    return !peer.closed();
}

void ServerCore::removeClosed() {
    // Leaving users are announced to the others, whose sending may fail in
    // turn: repeat until nothing more closes.
    for (bool any = true; any;) {
        any = false;
        for (auto it = peers_.begin(); it != peers_.end();) {
            Peer& p = *it->second;
            if (!p.closed()) {
                ++it;
                continue;
            }
            // Only game peers pass through the game service's onDisconnect; master peers are
            // simply erased.
            if (p.role() == PeerRole::Game) game_->onDisconnect(p);
            // Erasing destroys the Peer, and its destructor closes the socket.
            it = peers_.erase(it);
            any = true;
        }
    }
}

// Reads until EAGAIN, runs each complete line as a command and prints any non-empty answer to
// stdout.
void ServerCore::readStdin() {
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return;
        // End of input stops stdin from being polled; with exitWithStdin it also ends run.
        if (n == 0) {
            stdinOpen_ = false;
            if (options_.exitWithStdin) quit_ = true;
            return;
        }
        stdinLine_.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = stdinLine_.find('\n')) != std::string::npos;) {
            std::string line = stdinLine_.substr(0, nl);
            stdinLine_.erase(0, nl + 1);
            std::string out = command(line);
            if (!out.empty()) {
                std::fputs((out + "\n").c_str(), stdout);
                std::fflush(stdout);
            }
        }
        // A partial line over 64 KiB with no newline is dropped, so the buffer stays bounded.
        if (stdinLine_.size() > 65536) stdinLine_.clear();
    }
}

void ServerCore::shutdown() {
    // game_ is null only when start stopped before creating it, and no peer can have connected by
    // then.
    if (game_) {
        for (auto& [id, peer] : peers_) {
            peer->close("server stopping");
            if (peer->role() == PeerRole::Game) game_->onDisconnect(*peer);
        }
    }
    peers_.clear();
    for (int* fd : {&masterListener_, &gameListeners_[0], &gameListeners_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    http_.stop();
    // The store closes last, after every game peer has gone through onDisconnect and the portal
    // has stopped.
    store_.close();
}

}  // namespace zembla
