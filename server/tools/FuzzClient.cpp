// zembla-server-fuzz-client: connects to a local server many times and sends
// it random and mutated messages — valid ones from the catalogue with random
// bodies, sealed messages with flipped bytes, truncations, garbage — then
// checks that the server still serves a fresh log-in and that its lists hold
// exactly the users still connected. Bounded in time and in count; loopback
// only.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "net/MessageHeader.h"
#include "testkit/ScriptedClient.h"
#include "testkit/ServerProcess.h"

namespace {

using namespace zembla;
using namespace zembla::testkit;

// Either spawn names a server binary to start, or all three ports are given. seconds and
// maxConnections bound the run, whichever ends first, and seed makes the random choices
// repeatable.
struct Options {
    std::string spawn;
    ServerPorts ports;
    int seconds = 20;
    long maxConnections = 200000;
    unsigned seed = 1;
};

void usage() {
    std::puts(
        "usage: zembla-server-fuzz-client (--spawn SERVER_BINARY | --master P --game1 P --game2 P)\n"
        "                                 [--seconds N] [--max-connections N] [--seed S]");
}

// Every flag takes one value, so a flag at the end of the line, an unknown flag or --help fails
// the parse, and main prints the usage and exits with 2.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") return false;
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--spawn")
            o.spawn = v;
        else if (a == "--master")
            o.ports.master = static_cast<uint16_t>(std::stoi(v));
        else if (a == "--game1")
            o.ports.game[0] = static_cast<uint16_t>(std::stoi(v));
        else if (a == "--game2")
            o.ports.game[1] = static_cast<uint16_t>(std::stoi(v));
        else if (a == "--seconds")
            o.seconds = std::stoi(v);
        else if (a == "--max-connections")
            o.maxConnections = std::stol(v);
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(v));
        else
            return false;
    }
    // Valid when a binary is given, or when master and both game ports are all non-zero.
    return !o.spawn.empty() || (o.ports.master && o.ports.game[0] && o.ports.game[1]);
}

class Fuzzer {
  public:
    Fuzzer(const ServerPorts& ports, unsigned seed) : ports_(ports), rng_(seed) {}

    void round();
    long connections = 0;
    long messages = 0;

  private:
    // n must be positive; the modulo leaves a value from 0 to n-1.
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::vector<uint8_t> randomBytes(size_t n) {
        std::vector<uint8_t> b(n);
        for (uint8_t& x : b) x = static_cast<uint8_t>(rng_());
        return b;
    }
    // A plain message of a catalogue signal with a random body.
    std::vector<uint8_t> catalogueMessage();
    std::vector<uint8_t> sealed(const std::vector<uint8_t>& plain);
    void sendSome(TestConnection& c, int count);
    // Pops only what is already queued: with a zero timeout, next returns at once on an empty
    // queue without reading the socket.
    void drain(TestConnection& c) {
        while (c.next(0)) {
        }
    }

    ServerPorts ports_;
    std::mt19937 rng_;
    // The fuzzer's own sealer, shared by every connection. Bytes it seals go out through sendRaw,
    // so the connection's sealer is never used for them.
    OutgoingSealer sealer_;
};

std::vector<uint8_t> Fuzzer::catalogueMessage() {
    auto catalogue = messageCatalogue();
    const MessageInfo& info = catalogue[static_cast<size_t>(pick(static_cast<int>(catalogue.size())))];
    // One body in four is up to 1999 bytes long; the rest are up to 119.
    std::vector<uint8_t> body = randomBytes(static_cast<size_t>(pick(4) == 0 ? pick(2000) : pick(120)));
    // Small counts make more bodies readable.
    if (body.size() >= 4 && pick(2) == 0) std::memset(body.data(), 0, 2);
    MessageWriter w;
    // Returns an empty vector when the writer refuses the signal; sendSome skips it.
    if (!w.start(info.signal)) return {};
    if (!body.empty()) w.append(body.data(), static_cast<int>(body.size()));
    return std::vector<uint8_t>(w.data(), w.data() + w.length());
}

std::vector<uint8_t> Fuzzer::sealed(const std::vector<uint8_t>& plain) {
    OutgoingSealer::Sealed s = sealer_.seal(plain.data(), static_cast<int>(plain.size()));
    if (!s) return {};
    return std::vector<uint8_t>(s.data(), s.data() + s.length());
}

void Fuzzer::sendSome(TestConnection& c, int count) {
    for (int i = 0; i < count && c.isOpen(); ++i) {
        std::vector<uint8_t> plain = catalogueMessage();
        if (plain.empty()) continue;
        std::vector<uint8_t> wire = sealed(plain);
        // Cases 0 to 2 each take one draw in six; the other three draws send the sealed message
        // unchanged.
        switch (pick(6)) {
            case 0:  // flipped bytes
                // Each XOR uses a value from 1 to 255, so a single hit always changes its byte.
                for (int k = 0; k < 1 + pick(4) && !wire.empty(); ++k)
                    wire[static_cast<size_t>(pick(static_cast<int>(wire.size())))] ^=
                        static_cast<uint8_t>(1 + pick(255));
                break;
            case 1:  // truncated
                // Keeps from 0 bytes up to all of them: pick(size + 1) can return 0, sending
                // nothing, or size itself, leaving the message whole.
                wire.resize(static_cast<size_t>(pick(static_cast<int>(wire.size()) + 1)));
                break;
            case 2:  // garbage in front
            {
                std::vector<uint8_t> junk = randomBytes(static_cast<size_t>(pick(64)));
                wire.insert(wire.begin(), junk.begin(), junk.end());
                break;
            }
            default:
                break;  // as built
        }
        // Counted as sent whether or not the bytes went out.
        c.sendRaw(wire.data(), wire.size());
        ++messages;
        drain(c);
    }
}

void Fuzzer::round() {
    ++connections;
    uint16_t anyPort[] = {ports_.master, ports_.game[0], ports_.game[1]};
    // Draws 0 and 1 come one time in five each; the other three fifths log in and send traffic.
    switch (pick(5)) {
        case 0: {  // garbage or catalogue messages without a log-in
            TestConnection c;
            if (!c.connect(anyPort[pick(3)])) return;
            if (pick(2)) {
                // Up to 29999 random bytes on a raw connection; the socket closes when c leaves
                // scope.
                std::vector<uint8_t> junk = randomBytes(static_cast<size_t>(pick(30000)));
                c.sendRaw(junk.data(), junk.size());
            } else {
                sendSome(c, 1 + pick(20));
            }
            return;
        }
        case 1: {  // an oversize header
            TestConnection c;
            if (!c.connect(anyPort[pick(3)])) return;
            // A bare header with nothing after it; its body length is either -5 or from 30000 to
            // 129999.
            MessageHeader h{};
            h.tag[0] = 'Q';
            h.tag[1] = 'X';
            h.state = kStateScrambled;
            h.bodyLength = pick(2) ? -5 : 30000 + pick(100000);
            c.sendRaw(&h, sizeof h);
            return;
        }
        default: {  // logged in, then random traffic, then gone at some step
            ScriptedClient client;
            // There are only 200 ids, fz0 to fz199, so the same id logs in again across rounds.
            std::string id = "fz" + std::to_string(pick(200));
            // The third argument is drawn from -1 to 2.
            if (!client.login(ports_, id, pick(4) - 1)) return;
            if (pick(3) == 0) {  // a room of its own, or a seat in one
                MsgRoomCreate create;
                create.room.title.set("퍼즈 방");
                // maxPlayers is 2, 4 or 6 and pictures is 6, 8 or 10; room numbers to join run
                // from 1 to 3.
                create.room.maxPlayers = static_cast<int16_t>(2 + 2 * pick(3));
                create.room.pictures = static_cast<uint8_t>(6 + 2 * pick(3));
                client.game().send(create);
            } else if (pick(2) == 0) {
                MsgRoomJoin join;
                join.room = 1 + pick(3);
                client.game().send(join);
            }
            sendSome(client.game(), pick(40));
            if (pick(3) == 0) {
                MsgChannelMove move;
                // followMove runs for half of the successful requests; either way, up to nine more
                // messages follow on client.game().
                if (client.requestMove(1 + pick(3), 1 + pick(3), move, 300) && pick(2)) {
                    MsgChannelEnterResult r;
                    if (pick(2)) client.followMove(move, r);
                    sendSome(client.game(), pick(10));
                }
            }
            // Returning here ends client's lifetime at whatever step the round reached.
            return;
        }
    }
}

// A fresh pair in one channel must see exactly each other and no rooms.
bool checkConsistent(const ServerPorts& ports, std::string& why) {
    ScriptedClient a, b;
    // Fixed ids, so the check expects exactly these two in each user list.
    if (!a.login(ports, "fzcheck1", 1) || !b.login(ports, "fzcheck2", 1)) {
        why = "fresh log-in failed: " + a.failure() + " " + b.failure() + " " + a.refusal() + b.refusal();
        return false;
    }
    for (ScriptedClient* c : {&a, &b}) {
        c->game().send(MsgUserListRequest{});
        MsgUserList list;
        auto in = c->game().waitFor(list);
        if (!in) {
            why = "no user list";
            return false;
        }
        std::vector<std::string> ids;
        for (int32_t i = 0; i < list.users.size(); ++i) ids.emplace_back(list.users.at(i).userId.view());
        // Sorted so the comparison does not depend on the order in which the server lists users.
        std::sort(ids.begin(), ids.end());
        if (ids != std::vector<std::string>{"fzcheck1", "fzcheck2"}) {
            why = "user list holds";
            for (auto& s : ids) why += " " + s;
            return false;
        }
        c->game().send(MsgRoomListRequest{});
        MsgRoomList rooms;
        // A missing room list also fails, with the same message.
        if (!c->game().waitFor(rooms) || rooms.rooms.size() != 0) {
            why = "rooms left behind by users who are gone";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage();
        return 2;
    }
    ServerProcess process;
    if (!o.spawn.empty()) {
        std::string error;
        // --no-http is passed to the spawned server, and its ports then replace any given on the
        // command line.
        if (!process.start(o.spawn, {"--no-http"}, error)) {
            std::fprintf(stderr, "fuzz-client: %s\n", error.c_str());
            return 1;
        }
        o.ports = process.ports();
    }
    Fuzzer fuzzer(o.ports, o.seed);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(o.seconds);
    while (std::chrono::steady_clock::now() < end && fuzzer.connections < o.maxConnections) fuzzer.round();
    usleep(500000);  // let the server see the last closes

    std::string why;
    // Runs after the fuzzing, so it also shows whether the server still accepts fresh log-ins
    // after all the damaged traffic.
    bool ok = checkConsistent(o.ports, why);
    if (!o.spawn.empty()) {
        std::string status = process.command("status");
        // With only the two checkers logged in, status should report online=2; anything else is
        // printed as a note, not a failure.
        if (status.find("status online=2\n") == std::string::npos && ok) {
            // Users in the middle of a channel move are kept for their ticket.
            std::printf("note: %s", status.c_str());
        }
        // A server that exited during the run fails it even when the check passed.
        if (!process.running()) {
            ok = false;
            why = "the server process is gone";
        }
        // stop sends SIGTERM; a non-zero status, including -1 for a killed process, is added to
        // the reason.
        if (process.stop() != 0) {
            ok = false;
            why += " (unclean exit)";
        }
    }
    std::printf("fuzz-client: %ld connections, %ld messages in %d s: %s%s\n", fuzzer.connections,
                fuzzer.messages, o.seconds,
                ok ? "server alive, lists consistent" : "FAILED: ", ok ? "" : why.c_str());
    // A one-line pass/fail tally after the summary; the exit code is 0 on success and 1 on
    // failure.
    std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
    return ok ? 0 : 1;
}
