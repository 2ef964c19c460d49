// The log-in round trip on loopback with the scripted client, against its
// reference measured in the same run: connecting to the master server and
// reading its greeting. Each reports the median of its round trips in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "testkit/ScriptedClient.h"
#include "testkit/ServerProcess.h"

namespace zembla {
namespace {

using testkit::ScriptedClient;
using testkit::ServerProcess;
using testkit::TestConnection;
using Ms = std::chrono::duration<double, std::milli>;

ServerProcess& server() {
    static ServerProcess process;
    static bool started = [] {
        std::string error;
        bool ok = process.start(ZEMBLA_SERVER_BINARY, {"--no-http"}, error);
        if (!ok) std::fprintf(stderr, "server_bench: %s\n", error.c_str());
        return ok;
    }();
    (void)started;
    return process;
}

double greetingMedian = 0;  // the reference, measured first

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Connect to the master server and read MSG_MASTER_HELLO.
void BM_MasterGreeting(benchmark::State& state) {
    uint16_t port = server().ports().master;  // started before the clock runs
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        TestConnection c;
        MsgMasterHello hello;
        if (!c.connect(port) || !c.waitFor(hello)) state.SkipWithError("no greeting");
        times.push_back(Ms(std::chrono::steady_clock::now() - t0).count());
    }
    greetingMedian = median(times);
    state.counters["median_ms"] = greetingMedian;
}
BENCHMARK(BM_MasterGreeting)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole road: master hello, log-in, assignment, game hello, log-in, site
// config and log-in OK. The log-out between rounds is not timed.
void BM_LoginRoundTrip(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ScriptedClient c;
        if (!c.login(server().ports(), "bench", 1)) state.SkipWithError(c.failure().c_str());
        times.push_back(Ms(std::chrono::steady_clock::now() - t0).count());
        state.PauseTiming();
        c.game().send(MsgLogout{});
        c.game().waitClosed();
        // The server has removed him once his name is free again.
        for (int i = 0; i < 100 && server().command("status").find(" bench") != std::string::npos; ++i) {
        }
        state.ResumeTiming();
    }
    double m = median(times);
    state.counters["median_ms"] = m;
    if (greetingMedian > 0) state.counters["x_greeting"] = m / greetingMedian;
}
BENCHMARK(BM_LoginRoundTrip)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
