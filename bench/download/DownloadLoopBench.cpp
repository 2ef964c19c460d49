// The picture download beside a loop like the room screen's: CPicDownMan
// fetches six pictures from a loopback HTTP server into an empty folder while
// the UI thread runs its loop with a 25 ms timer that repaints a window, and
// handles the worker's notifications, which the worker sends synchronously.
// Reported: the time from start() to the notification that all six are
// there ("download_ms"), and the longest round of the loop ("loop_max_ms", at
// most 1 ms of it spent waiting for work) with the 99th percentile of the
// rounds ("loop_p99_ms"): the goal is that the loop is never blocked more
// than 5 ms, so the worker must never hold the UI thread. The same loop
// without a download, for as long, is measured first as the reference: on a
// busy machine the scheduler alone makes some rounds long.
//
// The pictures are the generated ones (the program folder the asset
// generator wrote) when they exist, else six files of their typical size.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/CPicDownMan.h"
#include "gfx/CPage.h"
#include "model/match/PictureFile.h"
#include "platform/UiHost.h"
#include "platform/Window.h"

namespace zembla {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPictures = 6;
constexpr size_t kTypicalSize = 45'000;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The loop's rounds, in milliseconds.
struct Rounds {
    std::vector<double> ms;
    double max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double p99() {
        if (ms.empty()) return 0;
        const size_t at = ms.size() * 99 / 100;
        std::nth_element(ms.begin(), ms.begin() + long(at), ms.end());
        return ms[at];
    }
};

// Six picture files: the generated ones, or bytes of their typical size.
std::map<std::string, std::string> pictures() {
    std::map<std::string, std::string> files;
#ifdef ZEMBLA_GAME_DIR
    for (int number = 1; number <= kPictures; ++number) {
        const std::string name = pictureFileName(0, number);
        std::ifstream in(fs::path(ZEMBLA_GAME_DIR) / "pic" / name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.empty()) break;
        files[name] = std::move(bytes);
    }
    if (files.size() == size_t(kPictures)) return files;
    files.clear();
#endif
    for (int number = 1; number <= kPictures; ++number)
        files[pictureFileName(0, number)] =
            std::string(kTypicalSize + size_t(number) * 977, char('A' + number));
    return files;
}

// The room screen's stand-in: repaints on its 25 ms timer and takes the
// worker's notifications.
class RoomWindow final : public Window {
  public:
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1,
                          uint16_t(0x1234 + ticks));
    }
    void onTimer(uint32_t) override {
        ++ticks;
        invalidate();
    }
    intptr_t onMessage(const WindowMessage& m) override {
        if (m.id == kMsgPicturesDone && m.lparam == job) done = int(m.wparam);
        if (m.id == kMsgPictureFailed && m.lparam == job) failed = true;
        return Window::onMessage(m);
    }
    int ticks = 0;
    int job = -1;
    int done = 0;
    bool failed = false;
};

struct Bench {
    UiHost host;
    RoomWindow room;
    httplib::Server http;
    std::thread httpThread;
    std::map<std::string, std::string> files = pictures();
    fs::path folder = fs::temp_directory_path() / ("zembla-download-bench-" + std::to_string(::getpid()));
    std::unique_ptr<CPicDownMan> downloader;
    bool ready = false;

    Bench() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!host.start({"bench", 1, true})) return;
        if (!room.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768))) return;
        room.setTimer(1, 25);
        http.Get(R"(/data/pic/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files.find(req.matches[1]);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        const int port = http.bind_to_any_port("127.0.0.1");
        httpThread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        CPicDownMan::Config config;
        config.folder = (folder / "pic").string();
        downloader = std::make_unique<CPicDownMan>(
            config, [this](uint32_t id, uintptr_t w, intptr_t l) { room.sendMessage(id, w, l); },
            [this] { host.loop().runSentMessages(); });
        downloader->setBaseAddress("http://127.0.0.1:" + std::to_string(port) + "/data/pic/");
        ready = true;
    }
    ~Bench() {
        if (downloader) downloader->stop();
        http.stop();
        if (httpThread.joinable()) httpThread.join();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void round(Rounds& rounds) {
        const Clock::time_point start = Clock::now();
        host.loop().pumpOnce(1);
        rounds.ms.push_back(msSince(start));
    }
    // The loop alone for `ms`.
    void idle(double ms, Rounds& rounds) {
        const Clock::time_point start = Clock::now();
        while (msSince(start) < ms) round(rounds);
    }
    // One download into an empty folder with the loop running; false on a failure.
    bool download(double& totalMs, Rounds& rounds) {
        std::error_code ec;
        fs::remove_all(folder, ec);
        downloader->reset();
        for (const auto& [name, bytes] : files) downloader->add(name, int32_t(bytes.size()));
        room.done = 0;
        room.failed = false;
        const Clock::time_point start = Clock::now();
        room.job = downloader->start();
        while (room.done < kPictures && !room.failed) round(rounds);
        totalMs = msSince(start);
        return !room.failed;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

// As long as a download takes, nothing but the loop.
constexpr double kReferenceMs = 60;

void BM_LoopAlone(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) return state.SkipWithError("no display or no loopback server");
    Rounds rounds;
    for (auto _ : state) b.idle(kReferenceMs, rounds);
    state.counters["loop_max_ms"] = rounds.max();
    state.counters["loop_p99_ms"] = rounds.p99();
}

void BM_SixPicturesBesideTheLoop(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) return state.SkipWithError("no display or no loopback server");
    double total = 0;
    Rounds rounds;
    size_t bytes = 0;
    for (const auto& f : b.files) bytes += f.second.size();
    for (auto _ : state) {
        double ms = 0;
        if (!b.download(ms, rounds)) return state.SkipWithError("a picture download failed");
        total += ms;
    }
    state.counters["download_ms"] = total / double(state.iterations());
    state.counters["loop_max_ms"] = rounds.max();
    state.counters["loop_p99_ms"] = rounds.p99();
    state.counters["picture_bytes"] = double(bytes);
}

BENCHMARK(BM_LoopAlone)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SixPicturesBesideTheLoop)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
