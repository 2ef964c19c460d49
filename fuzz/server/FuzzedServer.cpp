#include "FuzzedServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "ServerFuzzSteps.h"
#include "core/ServerLog.h"

namespace zembla::fuzz {

namespace {

constexpr int kPictures = 12;
// A turn of the server's loop; a long move goes in whole seconds, which the
// timers (none finer than a second over such a span) take the same way.
constexpr std::chrono::milliseconds kTurn{250};
constexpr std::chrono::milliseconds kLongMove{15000};

}  // namespace

FuzzedServer::FuzzedServer(int users, int bots, int residents) : clients_(static_cast<size_t>(users)) {
    setServerLogEnabled(false);
    options_.whatsNew.clear();
    std::string error;
    if (!store_.open(":memory:", error)) __builtin_trap();
    ctx_ = std::make_unique<ServerContext>(options_, layout_, store_, *this, clock_, 1);
    givePictures();
    game_ = std::make_unique<GameService>(*ctx_);
    game_->populateResidents(residents);
    game_->populateBots(bots);
    for (int i = 0; i < users; ++i) {
        connect(i, 0);
        login(i);
    }
    settle();
}

FuzzedServer::~FuzzedServer() {
    for (Client& c : clients_)
        if (c.farEnd >= 0) ::close(c.farEnd);
}

// Pictures of both orientations whose ten areas are strips across the top.
void FuzzedServer::givePictures() {
    std::vector<PictureRef> refs;
    PictureAreas areas;
    areas.width = 366;
    areas.height = 556;
    for (int a = 0; a < kPictureAreas; ++a)
        areas.areas[a] =
            HitRect{true, static_cast<int16_t>(20 * a), 10, static_cast<int16_t>(20 * a + 20), 30};
    for (int orientation = 0; orientation < 2; ++orientation) {
        for (int n = 1; n <= kPictures; ++n) {
            refs.push_back(PictureRef{orientation, n, 1000});
            ctx_->matches.pictures().add(orientation, n, areas);
        }
    }
    ctx_->pictures.setPictures(std::move(refs));
    ctx_->pictures.setBaseAddress("http://127.0.0.1:1/data/pic");
}

Peer* FuzzedServer::findPeer(int id) {
    auto it = peers_.find(id);
    return it == peers_.end() || it->second->closed() ? nullptr : it->second.get();
}

void FuzzedServer::connect(int index, int server) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0) __builtin_trap();
    const int id = nextPeerId_++;
    peers_[id] = std::make_unique<Peer>(id, fds[0], PeerRole::Game, server);
    Client& c = clients_[static_cast<size_t>(index)];
    c.peerId = id;
    c.farEnd = fds[1];
    game_->onConnect(*peers_[id]);
}

void FuzzedServer::login(int index) {
    const std::string auth = "id=" + fuzzUserId(index);
    const std::string data = "data";
    MsgLogin login;
    login.setCookies(
        SecretBytes{reinterpret_cast<const uint8_t*>(auth.data()), static_cast<int32_t>(auth.size())},
        SecretBytes{reinterpret_cast<const uint8_t*>(data.data()), static_cast<int32_t>(data.size())},
        SecretBytes{});
    BodyBuffer body;
    if (!writeBody(login, body)) __builtin_trap();
    receive(index, MsgLogin::kSignal, body.bytes().data(), static_cast<int>(body.bytes().size()));
}

void FuzzedServer::receive(int index, int16_t signal, const uint8_t* body, int length) {
    Peer* peer = findPeer(clients_[static_cast<size_t>(index)].peerId);
    if (!peer) return;
    MessageWriter w;
    if (!w.start(signal) || (length > 0 && !w.append(body, length))) return;
    // The reader works in place, in a buffer with room for the body.
    std::vector<uint8_t> message(w.data(), w.data() + w.length());
    MessageReader reader;
    if (!reader.attach(message.data(), w.length(), w.length())) return;
    game_->onMessage(*peer, reader);
}

void FuzzedServer::toggleConnection(int index) {
    Client& c = clients_[static_cast<size_t>(index)];
    if (Peer* peer = findPeer(c.peerId)) {
        peer->close("dropped by the fuzzer");
        settle();
        return;
    }
    removeClosed();
    if (c.farEnd >= 0) ::close(c.farEnd);
    c = Client{};
    // A user moving to a channel of the other server comes back there with
    // his ticket, as his client would; anyone else logs in again.
    const OnlineUser* moving = ctx_->users.byUserId(fuzzUserId(index));
    const LiveChannel* target =
        moving && moving->moving ? ctx_->roster.find(moving->moveGroup, moving->moveChannel) : nullptr;
    if (!target) {
        connect(index, 0);
        login(index);
        return;
    }
    connect(index, target->server);
    MsgChannelEnter enter;
    enter.ticket = UserDirectory::ticketOf(*moving);
    BodyBuffer body;
    if (!writeBody(enter, body)) __builtin_trap();
    receive(index, MsgChannelEnter::kSignal, body.bytes().data(), static_cast<int>(body.bytes().size()));
}

void FuzzedServer::advance(std::chrono::milliseconds by) {
    const std::chrono::milliseconds turn = by > kLongMove ? std::chrono::milliseconds(1000) : kTurn;
    while (by.count() > 0) {
        const auto step = std::min(by, turn);
        clock_.advance(step);
        by -= step;
        runTimers();
        removeClosed();
    }
}

void FuzzedServer::runTimers() {
    game_->tickMatches();
    if (clock_.steadyNow() - lastSweep_ > std::chrono::seconds(1)) {
        game_->sweep();
        lastSweep_ = clock_.steadyNow();
    }
}

void FuzzedServer::settle() {
    uint8_t sink[65536];
    for (Client& c : clients_)
        if (c.farEnd >= 0)
            while (::recv(c.farEnd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
            }
    removeClosed();
}

// As the server's loop: a leaving user is announced to the others, whose
// sending may fail in turn, so repeat until nothing more closes.
void FuzzedServer::removeClosed() {
    for (bool any = true; any;) {
        any = false;
        for (auto it = peers_.begin(); it != peers_.end();) {
            if (!it->second->closed()) {
                ++it;
                continue;
            }
            game_->onDisconnect(*it->second);
            it = peers_.erase(it);
            any = true;
        }
    }
}

}  // namespace zembla::fuzz
