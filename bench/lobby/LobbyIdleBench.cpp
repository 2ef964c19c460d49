// The lobby's idle CPU: the lobby screen shown with its lists filled (50
// rooms, 100 users) and no input, the event loop left to its timers for half
// a second of wall time per iteration. Reported: CPU time of the process per
// second of wall time as a share of one core ("core_share", goal below 1 %),
// and for the lobby its ratio to the reference, the same loop holding only an
// empty window, measured in the same run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "lobby/CLobyDlg.h"
#include "lobby/ListSprites.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/UiHost.h"

namespace zembla {
namespace {

constexpr double kIdleSeconds = 0.5;

struct NullSink : MessageSink {
    int connect(const std::string&, int) override { return -1; }
    void send(int, const uint8_t*, int) override {}
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

class PlainWindow : public Window {
  public:
    void onPaint(PaintContext& ctx) override {
        ctx.page.fillRect(ctx.bounds.left, ctx.bounds.top, ctx.bounds.right - 1, ctx.bounds.bottom - 1, 0);
    }
};

double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double wallSeconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One host for the process: the empty window for the reference, the lobby
// (made on first use) for the measured case.
struct Idle {
    UiHost host;
    std::unique_ptr<Font> font;
    SharedSprites sprites;
    SessionState session;
    NullSink sink;
    PlainWindow main;
    std::unique_ptr<CLobyDlg> lobby;
    bool ready = false;
    double referenceShare = 0;

    Idle() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        font = Font::open("굴림", 12);
        if (!font || !host.start({"bench", 1, true})) return;
        ready = main.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768));
        host.loop().drain();
    }

    bool showLobby() {
        if (lobby) return true;
        bench::makeListSprites(sprites);
        session.localUser.nickname.set("탐정");
        session.localUser.points = 1200;
        lobby = std::make_unique<CLobyDlg>(*font, session, sink);
        lobby->setSprites(&sprites);
        if (!lobby->createScreen(main)) return false;
        for (int i = 1; i <= 100; ++i) {
            if (i <= 50) {
                RoomInfo r;
                r.room = i;
                r.title.set("즐거운 틀린그림찾기 " + std::to_string(i));
                r.masterNickname.set("방장" + std::to_string(i));
                r.players = int16_t(i % 6 + 1), r.maxPlayers = 6, r.pictures = 8;
                lobby->rooms().add(r);
            }
            UserListEntry u;
            u.serial = i;
            u.userId.set("user" + std::to_string(i));
            u.nickname.set("탐정" + std::to_string(i));
            u.place = int16_t(i % 3 ? 1 : 3), u.room = i % 50, u.sex = int16_t(i % 2);
            lobby->users().add(u);
        }
        lobby->lists().roomsChanged();
        lobby->lists().usersChanged();
        for (int i = 0; i < 12; ++i)
            lobby->chatControl().appendChat("탐정" + std::to_string(i) + "> 안녕하세요\n", Rgb{72, 72, 72});
        lobby->show(true);
        host.loop().drain();
        return true;
    }

    // Leaves the loop to its timers for kIdleSeconds; the share of one core it used.
    double idle() {
        const double wall0 = wallSeconds(), cpu0 = cpuSeconds();
        for (double now = wall0; now - wall0 < kIdleSeconds; now = wallSeconds())
            host.loop().pumpOnce(std::max(1, int((kIdleSeconds - (now - wall0)) * 1000)));
        return (cpuSeconds() - cpu0) / (wallSeconds() - wall0);
    }
};

Idle& idleHost() {
    static Idle i;
    return i;
}

void BM_IdleEmptyWindow(benchmark::State& state) {
    Idle& h = idleHost();
    if (!h.ready) return state.SkipWithError("no display or font");
    if (h.lobby) h.lobby->show(false);
    double share = 0;
    for (auto _ : state) share += h.idle();
    h.referenceShare = share / double(state.iterations());
    state.counters["core_share"] = h.referenceShare;
}

void BM_IdleLobby(benchmark::State& state) {
    Idle& h = idleHost();
    if (!h.ready || !h.showLobby()) return state.SkipWithError("no display, font or lobby");
    double share = 0;
    for (auto _ : state) share += h.idle();
    share /= double(state.iterations());
    state.counters["core_share"] = share;
    if (h.referenceShare > 0) state.counters["ratio_to_empty"] = share / h.referenceShare;
}

// The reference first: the ratio needs it.
BENCHMARK(BM_IdleEmptyWindow)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_IdleLobby)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
