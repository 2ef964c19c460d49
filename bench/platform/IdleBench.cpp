// Idle cost of the UI loop: the process's CPU time (getrusage) while the loop
// waits with a window open, a socket watched and a 1-second window timer, over
// ZEMBLA_IDLE_SECONDS of wall time (default 3). Reported as counters:
// cpu_percent of one core and loop rounds per second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/UiHost.h"

namespace {

double cpuSeconds() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Ticker : zembla::Window {
    void onTimer(uint32_t) override { ++ticks; }
    int ticks = 0;
};

struct Quiet : zembla::IoHandler {
    void onIoReady(int, short) override {}
};

void idle(benchmark::State& state, bool shown) {
    const char* env = std::getenv("ZEMBLA_IDLE_SECONDS");
    const double seconds = env ? std::atof(env) : 3.0;
    zembla::UiHost host;
    if (!host.start({"idle", 1, true})) {
        state.SkipWithError(host.lastError());
        return;
    }
    host.presenter().show(shown);
    Ticker ticker;
    ticker.create(host.windows().desktop(), zembla::Rect::ofSize(0, 0, 10, 10));
    ticker.setTimer(1, 1000);
    int pair[2];
    socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
    Quiet quiet;
    host.loop().watch(pair[0], POLLIN, &quiet);
    host.loop().drain();

    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        const uint64_t start = zembla::steadyMilliseconds();
        const uint64_t end = start + static_cast<uint64_t>(seconds * 1000);
        uint64_t rounds = 0;
        while (zembla::steadyMilliseconds() < end) {
            host.loop().pumpOnce(static_cast<int>(end - zembla::steadyMilliseconds()) + 1);
            ++rounds;
        }
        const double wall = (zembla::steadyMilliseconds() - start) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * (cpuSeconds() - cpu0) / wall;
        state.counters["rounds_per_s"] = rounds / wall;
    }
    host.loop().unwatch(pair[0]);
    close(pair[0]);
    close(pair[1]);
}

void BM_IdleLoopWindowHidden(benchmark::State& state) {
    idle(state, false);
}
void BM_IdleLoopWindowShown(benchmark::State& state) {
    idle(state, true);
}
BENCHMARK(BM_IdleLoopWindowHidden)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IdleLoopWindowShown)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
