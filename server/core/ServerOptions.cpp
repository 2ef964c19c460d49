/*
 * Turns the command line into ServerOptions. Flags without a value set a field at once, and every
 * other option takes the next argument as its value. Numbers must parse whole and fall in range.
 * The first unknown option, missing value or bad value stops parsing and leaves a message in
 * `error`; fields set before that point stay set.
 */
#include "core/ServerOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace zembla {

namespace {

// The whole text must be a decimal number with no spaces, no '+' and nothing after it, within
// lo..hi inclusive. For example "21000x" fails because the parse stops at the 'x', and "-3" fails
// for a range starting at 0. On failure `out` is left as it was.
template <class T>
bool number(std::string_view text, T& out, long long lo, long long hi) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = static_cast<T>(v);
    return true;
}

// 0 is accepted here; the help text gives it the meaning "pick a free port".
bool port(std::string_view text, uint16_t& out) {
    return number(text, out, 0, 65535);
}

}  // namespace

const char* ServerOptions::helpText() {
    return "usage: zembla-server [options]\n"
           "  --bind ADDR            address to listen on (default 127.0.0.1)\n"
           "  --master-port N        master server port (default 21000)\n"
           "  --game1-port N         game server 1 port (default 21001)\n"
           "  --game2-port N         game server 2 port (default 21002)\n"
           "  --http-port N          web pages and pictures (default 21080)\n"
           "                         a port of 0 picks a free one; the ports are printed on stdout\n"
           "  --no-http              no web server (the site addresses stay empty)\n"
           "  --data DIR             folder whose files are served under /data/ (default ./data)\n"
           "  --db PATH              SQLite database, created on first start (default ./zembla-server.db)\n"
           "  --channels FILE        channel groups and channels (default: built in, see docs/server.md)\n"
           "  --master-refuse        the master server refuses every log-in\n"
           "  --redirect             game server 1 redirects every new connection to game server 2\n"
           "  --master-version N     protocol version in MSG_MASTER_HELLO (default 182)\n"
           "  --game-version N       protocol version in MSG_HELLO (default 182)\n"
           "  --login-item-mode N    mode of the item list sent at log-in (default 0: plain list;\n"
           "                         1 asks the client to buy the grade pass)\n"
           "  --whats-new TEXT       text of MSG_WHATS_NEW at log-in (empty: not sent)\n"
           "  --residents N          N residents (0 to 40) who live in the lobbies: they chat, open and\n"
           "                         join rooms, go away and come back (default 0)\n"
           "  --bots N               N bots (0 to 40) who join a room where a player sits alone\n"
           "                         and play its matches with him (default 0)\n"
           "  --load-rooms N         for load tests: N rooms (0 to 200) of six players of the server's own\n"
           "                         on game server 1's channels, playing matches back to back (default 0)\n"
           "  --seed N               seed of the server's random source, to replay a session\n"
           "                         (default: a fresh seed, logged at start)\n"
           "  --no-stdin             do not read commands from standard input\n"
           "  --exit-with-stdin      stop when standard input closes\n"
           "  --verbose              log every message received\n"
           "  --manual-clock         the server's clock stands still until the command \"clock MS\"\n"
           "                         moves it (for tests that replay a session)\n"
           "  --help                 this text\n"
           "commands on standard input: see docs/server.md (help lists them)\n";
}

// Starts from the values already in `o` (the struct's defaults), so only the options given change
// anything, and a later repeat of an option overrides an earlier one. argv[0] is skipped. --help
// only sets `help` and parsing goes on, so later errors are still reported.
bool ServerOptions::parse(int argc, const char* const* argv, ServerOptions& o, bool& help,
                          std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as the value and moves `i` past it, so the value is never read
        // as an option. It fails when the option is the last argument.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        bool ok = true;
        // Every option without a value must be tested before the value() branch below, because
        // that branch consumes the next argument.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--master-refuse") {
            o.masterRefuse = true;
        } else if (a == "--redirect") {
            o.redirect = true;
        } else if (a == "--no-http") {
            o.noHttp = true;
        } else if (a == "--no-stdin") {
            o.readStdin = false;
        } else if (a == "--exit-with-stdin") {
            o.exitWithStdin = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--manual-clock") {
            o.manualClock = true;
        } else if (!value(v)) {
            return false;
        } else if (a == "--bind") {
            o.bindAddress = v;
        } else if (a == "--master-port") {
            ok = port(v, o.masterPort);
        } else if (a == "--game1-port") {
            ok = port(v, o.gamePorts[0]);
        } else if (a == "--game2-port") {
            ok = port(v, o.gamePorts[1]);
        } else if (a == "--http-port") {
            ok = port(v, o.httpPort);
        } else if (a == "--data") {
            o.dataDir = v;
        } else if (a == "--db") {
            o.dbPath = v;
        } else if (a == "--channels") {
            o.channelFile = v;
        } else if (a == "--master-version") {
            ok = number(v, o.masterVersion, INT32_MIN, INT32_MAX);
        } else if (a == "--game-version") {
            ok = number(v, o.gameVersion, INT32_MIN, INT32_MAX);
        } else if (a == "--login-item-mode") {
            ok = number(v, o.loginItemMode, INT32_MIN, INT32_MAX);
        } else if (a == "--residents") {
            ok = number(v, o.residents, 0, 40);
        } else if (a == "--bots") {
            ok = number(v, o.bots, 0, 40);
        } else if (a == "--load-rooms") {
            ok = number(v, o.loadRooms, 0, 200);
        } else if (a == "--seed") {
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            ok = ec == std::errc() && end == v.data() + v.size();
            if (ok) o.seed = seed;
        } else if (a == "--whats-new") {
            o.whatsNew = v;
        } else {
            error = "unknown option " + std::string(a);
            return false;
        }
        // Reached for a value that did not parse or was out of range. The message repeats the
        // option and its value, for example "bad value for --bots: 50".
        if (!ok) {
            error = "bad value for " + std::string(a) + ": " + std::string(v);
            return false;
        }
    }
    // No arguments at all also gives true, with every default kept.
    return true;
}

}  // namespace zembla
