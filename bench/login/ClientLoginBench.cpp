// The client's log-in round trip on loopback: from the master connection
// opened by the main window's start to the lobby (connection state 3, taken
// when the lobby sends its first list request), against zembla-server. The
// reference, measured in the same run, is the same road walked by the
// scripted test client, which has no windows, dispatcher or screens. Each
// reports the median of 50 round trips in ms; every round uses a fresh account.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "e2e_login/InProcessClient.h"
#include "e2e_login/ProgramFolder.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "protocol/LobbyMessages.h"
#include "protocol/RoomMessages.h"
#include "testkit/ScriptedClient.h"
#include "testkit/ServerProcess.h"

namespace zembla {
namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

testkit::ServerProcess& server() {
    static testkit::ServerProcess process;
    static bool started = [] {
        std::string error;
        const bool ok = process.start(ZEMBLA_SERVER_BINARY, {"--no-http", "--whats-new", ""}, error);
        if (!ok) std::fprintf(stderr, "login_bench: %s\n", error.c_str());
        return ok;
    }();
    (void)started;
    return process;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double scriptedMedian = 0;  // the reference, measured first

void BM_ScriptedLogin(benchmark::State& state) {
    const testkit::ServerPorts ports = server().ports();
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        const std::string id = "ref" + std::to_string(round++);
        const auto t0 = Clock::now();
        testkit::ScriptedClient c;
        if (!c.login(ports, id, 1)) state.SkipWithError(c.failure().c_str());
        const double ms = Ms(Clock::now() - t0).count();
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    scriptedMedian = median(times);
    state.counters["median_ms"] = scriptedMedian;
}
BENCHMARK(BM_ScriptedLogin)->Iterations(50)->Unit(benchmark::kMillisecond)->UseManualTime();

// The client's program folder and UI host, made for each run of the
// benchmark (not static: the sprites they hold go before the program's end).
struct ClientWorld {
    e2e::ProgramFolder folder;
    UiHost host;
    std::unique_ptr<Font> font = Font::open("굴림", 12);
    bool ok = false;
    ClientWorld() {
        ::setenv("QVENV_CommonPath", ZEMBLA_BUILD_DIR, 1);
        ok = folder.ok() && font && host.start({"login_bench", 1, false});
    }
};

void BM_ClientLogin(benchmark::State& state) {
    ClientWorld world;
    if (!world.ok) {
        state.SkipWithError("the program folder, the font or the UI host could not be made");
        return;
    }
    const uint16_t masterPort = server().ports().master;
    std::vector<double> times;
    int round = 0;
    for (auto _ : state) {
        e2e::InProcessClient client(world.host, *world.font);
        Clock::time_point connected{}, inLobby{};
        client.sink().onConnect = [&](int port) {
            if (port == masterPort && connected == Clock::time_point{}) connected = Clock::now();
        };
        client.sink().onSend = [&](int signal) {
            if (signal == MsgRoomListRequest::kSignal && inLobby == Clock::time_point{})
                inLobby = Clock::now();
        };
        e2e::InProcessClient::Launch launch;
        launch.masterPort = masterPort;
        launch.authCookie = "id=cli" + std::to_string(round++);
        launch.group = 1;
        if (!client.start(launch) ||
            !client.pumpUntil([&] { return client.state() == ConnectionState::Lobby; })) {
            state.SkipWithError("the client did not reach the lobby");
            break;
        }
        const double ms = Ms(inLobby - connected).count();
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    const double m = median(times);
    state.counters["median_ms"] = m;
    if (scriptedMedian > 0) state.counters["x_scripted"] = m / scriptedMedian;
}
BENCHMARK(BM_ClientLogin)->Iterations(50)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    // Headless, as the tests run: no window and no sound device.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
