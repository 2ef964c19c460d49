// Command-line options of zembla-server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zembla {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    uint16_t masterPort = 21000;
    uint16_t gamePorts[2] = {21001, 21002};
    uint16_t httpPort = 21080;  // 0 everywhere: pick a free port and print it
    std::string dataDir = "data";
    std::string dbPath = "zembla-server.db";
    std::string channelFile;  // empty: the built-in channels
    bool masterRefuse = false;
    bool redirect = false;
    bool noHttp = false;
    bool readStdin = true;
    bool exitWithStdin = false;  // stop when standard input closes (for a harness)
    bool verbose = false;
    // The server's steady clock stands still until the "clock MS" command
    // moves it (tests that replay a session over real connections).
    bool manualClock = false;
    int32_t masterVersion = 182;
    int32_t gameVersion = 182;
    int32_t loginItemMode = 0;
    int residents = 0;  // the lobby's residents (0 to 40)
    int bots = 0;       // bots who keep lone players company in rooms (0 to 40)
    int loadRooms = 0;  // rooms of six of the server's own playing back to back, for load tests
    // The seed of the server's random source; none: a fresh one, logged.
    std::optional<uint64_t> seed;
    std::string whatsNew = "로컬 서버에 오신 것을 환영합니다.";

    // False with a message for an unknown option or a bad value; `help` is set
    // by --help.
    static bool parse(int argc, const char* const* argv, ServerOptions& out, bool& help, std::string& error);
    static const char* helpText();
};

}  // namespace zembla
