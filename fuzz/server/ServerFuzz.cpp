// The game servers' handling of every client message on logged-in
// connections: a few users log in, and the input chooses, step by step, who
// sends which of the messages a client may send and with what body, when the
// clock moves (matches start and end, votes time out, chat limits reset) and
// who drops his connection or comes back (ServerFuzzSteps.h). After every
// step the world's invariants must hold (ServerInvariants.h); a broken one
// stops the run with its description.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzedServer.h"
#include "ServerFuzzSteps.h"
#include "ServerInvariants.h"

namespace {

using namespace zembla;
using namespace zembla::fuzz;

class StepReader {
  public:
    StepReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Up to n bytes of what is left; how many through `count`.
    const uint8_t* take(size_t n, int& count) {
        n = std::min(n, size_ - at_);
        const uint8_t* p = data_ + at_;
        at_ += n;
        count = static_cast<int>(n);
        return p;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void require(const ServerInvariants& invariants, bool withStore) {
    const std::string why = invariants.broken(withStore);
    if (why.empty()) return;
    std::fprintf(stderr, "server invariant broken: %s\n", why.c_str());
    __builtin_trap();
}

void messageStep(FuzzedServer& server, StepReader& in, uint8_t op) {
    const auto& messages = clientMessages();
    const MessageInfo& m = *messages[in.byte() % messages.size()];
    int length = in.byte();
    length |= in.byte() << 8;
    int count = 0;
    const uint8_t* body = in.take(static_cast<size_t>(length), count);
    server.receive(op % server.users(), m.signal, body, count);
}

// With SERVER_FUZZ_TRACE set, one line per step: what it was and what the world holds.
void trace(FuzzedServer& server, uint8_t op) {
    static const bool on = std::getenv("SERVER_FUZZ_TRACE") != nullptr;
    if (!on) return;
    const ServerContext& ctx = server.context();
    int playing = 0;
    ctx.rooms.forEach([&](const Room& r) { playing += r.info.playing ? 1 : 0; });
    std::fprintf(stderr, "step %02x: users %zu rooms %zu playing %d matches %zu votes %zu\n", op,
                 ctx.users.size(), ctx.rooms.size(), playing, ctx.matches.size(), ctx.votes.size());
}

std::chrono::milliseconds clockMove(uint8_t b) {
    if (b < 128) return std::chrono::milliseconds(100 * (b + 1));
    return std::chrono::seconds(10 * (b - 127));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    StepReader in(data, size);
    const ServerFuzzSetup setup = ServerFuzzSetup::of(in.byte());
    FuzzedServer server(setup.users, setup.bots, setup.residents);
    ServerInvariants invariants(server.context(), server.store());
    require(invariants, true);
    while (in.more()) {
        const uint8_t op = in.byte();
        bool timed = false;
        if (op <= kMessageStepMax) {
            messageStep(server, in, op);
        } else if (op < kConnectionStep) {
            server.advance(clockMove(in.byte()));
            timed = true;
        } else {
            server.toggleConnection((op & 15) % server.users());
        }
        server.settle();
        trace(server, op);
        require(invariants, timed);
    }
    require(invariants, true);
    return 0;
}
