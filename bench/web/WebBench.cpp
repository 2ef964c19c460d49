// The web component: time from creating a browser to its first pixels of a
// page, copying a 450 x 400 picture per frame (against memcpy of the same
// bytes), and resident memory of the process and its web helpers with one
// and four browsers (four shop tabs share one web process). Needs a display
// (run under xvfb-run -a); without one every benchmark skips.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/EventLoop.h"
#include "web/SsoWebLibrary.h"

namespace zembla {
namespace {

// Every browser and pixel buffer uses this size, so pitches follow from it: 450 × 2 = 900 bytes
// per row in 5-5-5, 450 × 4 = 1800 in BGRA.
constexpr int kWidth = 450, kHeight = 400;
constexpr uint16_t kPageColour = 0x7C00;  // red in 5-5-5

// A single fixture shared by all the benchmarks, built on the first get(). It holds a loopback
// HTTP server for one red page and the started web library. ready() is false when no display
// variable is set or startUp fails, and each benchmark then skips.
class Bench {
  public:
    static Bench& get() {
        static Bench bench;
        return bench;
    }
    bool ready() const { return started_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // A browser showing the page, its picture drawn at least once.
    SSOWEB_HANDLE openShowing(std::vector<uint16_t>& pixels) {
        SSOWEB_HANDLE view = nullptr;
        SSOWebHost host{};
        if (lib().create({0, 0, kWidth, kHeight}, 1, 3321, host, &view) != SSOWEB_OK) return nullptr;
        lib().setHideBorder(view, true);
        lib().navigate(view, url().c_str());
        // Polls for up to 20 seconds, pumping and copying the picture each time. pixels must hold
        // kWidth × kHeight entries, because the copy writes 400 rows of 900 bytes. On timeout the
        // view is released and nullptr returned, so any non-null handle belongs to the caller, who
        // must release it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            lib().pump(50);
            lib().getPixels(view, SSOWEB_PIXELS_RGB555, pixels.data(), kWidth * 2, kWidth, kHeight);
            // The centre pixel is at index (400 / 2) × 450 + 225 = 90225. The page has no margin
            // and a red background, so this pixel matches only once the page itself is drawn.
            if (pixels[(kHeight / 2) * kWidth + kWidth / 2] == kPageColour) return view;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        lib().release(view);
        return nullptr;
    }
    static SsoWebLibrary& lib() { return SsoWebLibrary::instance(); }

  private:
    Bench() {
        // With no display, nothing is started: started_ stays false, and the destructor finds no
        // thread to join.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body style='margin:0;background:#ff0000'><p>shop</p></body></html>",
                            "text/html");
        });
        // Binds a free loopback port before listening, so url() is known before the library
        // starts. Requests are served on a separate thread while the main thread pumps.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        setenv(SsoWebLibrary::kModuleVariable, ZEMBLA_SSOWEB_BUILT, 1);
        started_ = lib().startUp(loop_, 1, "", "id=bench", "data", "cp");
    }
    ~Bench() {
        // The library is shut down before the server stops. The server is stopped only when its
        // thread exists.
        lib().shutDown();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    EventLoop loop_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    bool started_ = false;
};

// Resident kilobytes of this process and every process below it.
long residentKb(pid_t root) {
    long total = 0;
    std::vector<pid_t> todo{root};
    std::vector<std::pair<pid_t, pid_t>> all;  // pid, parent
    // The first pass maps every process to its parent. The fields are read after the last ')'
    // because the command name before it sits in parentheses and may hold spaces.
    if (DIR* d = opendir("/proc")) {
        while (dirent* e = readdir(d)) {
            const pid_t pid = std::atoi(e->d_name);
            if (pid <= 0) continue;
            std::ifstream stat("/proc/" + std::string(e->d_name) + "/stat");
            std::string line;
            std::getline(stat, line);
            const size_t close = line.rfind(')');
            if (close == std::string::npos) continue;
            char state;
            int ppid = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2)
                all.push_back({pid, ppid});
        }
        closedir(d);
    }
    for (size_t i = 0; i < todo.size(); ++i) {
        std::ifstream status("/proc/" + std::to_string(todo[i]) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) total += std::atol(line.c_str() + 6);
        for (auto [pid, ppid] : all)
            if (ppid == todo[i]) todo.push_back(pid);
    }
    return total;
}

void BM_CreateToFirstPixels(benchmark::State& state) {
    Bench& b = Bench::get();
    if (!b.ready()) return state.SkipWithError("no display: the web component cannot start");
    std::vector<uint16_t> pixels(kWidth * kHeight);
    // One browser stays, as the start-page view does, so the web process is running.
    SSOWEB_HANDLE anchor = b.openShowing(pixels);
    for (auto _ : state) {
        SSOWEB_HANDLE view = b.openShowing(pixels);
        if (!view) return state.SkipWithError("the page did not show");
        // Releasing the view and pumping are kept off the clock, so each iteration times only
        // creation up to the first matching pixel.
        state.PauseTiming();
        Bench::lib().release(view);
        Bench::lib().pump(50);
        state.ResumeTiming();
    }
    Bench::lib().release(anchor);
}
BENCHMARK(BM_CreateToFirstPixels)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_PixelCopy(benchmark::State& state) {
    Bench& b = Bench::get();
    if (!b.ready()) return state.SkipWithError("no display: the web component cannot start");
    const int format = static_cast<int>(state.range(0));
    std::vector<uint16_t> page(kWidth * kHeight);
    SSOWEB_HANDLE view = b.openShowing(page);
    if (!view) return state.SkipWithError("the page did not show");
    std::vector<uint8_t> dest(kWidth * kHeight * 4);
    // dest is sized for 4 bytes per pixel, so it fits either format. Only the pitch changes: 900
    // bytes per row for 5-5-5, 1800 for BGRA.
    const int pitch = kWidth * (format == SSOWEB_PIXELS_RGB555 ? 2 : 4);
    for (auto _ : state) {
        Bench::lib().getPixels(view, format, dest.data(), pitch, kWidth, kHeight);
        benchmark::DoNotOptimize(dest.data());
    }
    state.SetLabel(format == SSOWEB_PIXELS_RGB555 ? "450x400 to 5-5-5" : "450x400 to BGRA");
    Bench::lib().release(view);
}
BENCHMARK(BM_PixelCopy)->Arg(SSOWEB_PIXELS_RGB555)->Arg(SSOWEB_PIXELS_BGRA32)->Unit(benchmark::kMicrosecond);

// The reference: copying the same 450 x 400 x 4 bytes.
void BM_MemcpyReference(benchmark::State& state) {
    // 450 × 400 × 4 = 720,000 bytes, the same as one BGRA copy.
    std::vector<uint8_t> from(kWidth * kHeight * 4, 1), to(kWidth * kHeight * 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
}
BENCHMARK(BM_MemcpyReference)->Unit(benchmark::kMicrosecond);

void BM_ResidentMemory(benchmark::State& state) {
    Bench& b = Bench::get();
    if (!b.ready()) return state.SkipWithError("no display: the web component cannot start");
    const int views = static_cast<int>(state.range(0));
    std::vector<uint16_t> pixels(kWidth * kHeight);
    // The baseline is read before any browser of this run opens, so rss_added_MiB counts only what
    // the browsers add.
    const long before = residentKb(getpid());
    std::vector<SSOWEB_HANDLE> open;
    for (auto _ : state) {
        // With Iterations(1) this body runs once, opening range(0) browsers. A view that fails to
        // show is stored as nullptr and skipped when views are released.
        for (int i = 0; i < views; ++i) open.push_back(b.openShowing(pixels));
    }
    // Twenty pumps run before the second reading, and twenty more after the views are released.
    for (int i = 0; i < 20; ++i) Bench::lib().pump(50);
    const long after = residentKb(getpid());
    state.counters["rss_total_MiB"] = after / 1024.0;
    state.counters["rss_added_MiB"] = (after - before) / 1024.0;
    for (SSOWEB_HANDLE v : open)
        if (v) Bench::lib().release(v);
    for (int i = 0; i < 20; ++i) Bench::lib().pump(50);
}
BENCHMARK(BM_ResidentMemory)->Arg(1)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
