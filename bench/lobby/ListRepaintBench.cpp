// One repaint of each lobby list with 200 entries, as the 50 ms timer asks
// for it: the whole list drawn into its page (background, bars, icons, the
// texts of every row, buttons) and copied to the window. The reference is a
// memcpy of the same rectangle of pixels, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "lobby/ListSprites.h"
#include "lobby/LobbyLists.h"
#include "model/core/TickClock.h"
#include "model/session/SessionState.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "support/CpuTimeReporter.h"

namespace zembla {
namespace {

// A MessageSink that does nothing: connect reports failure with -1, sends, closes and drops are
// ignored, and the address queries give an empty string or port 0, so the lists can be built with
// no network.
struct NullSink : MessageSink {
    int connect(const std::string&, int) override { return -1; }
    void send(int, const uint8_t*, int) override {}
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

// The lists of a lobby with 200 rooms and 200 users, made once.
struct Lobby {
    // Members are built in this order and destroyed in reverse, so the models, session, sink,
    // clock and window exist before lists is made from them, and lists, declared last, goes first.
    UiHost host;
    std::unique_ptr<Font> font;
    SharedSprites sprites;
    SessionState session;
    NullSink sink;
    ManualTickClock clock;
    LobbyListModels models;
    Window lobby;
    std::unique_ptr<LobbyLists> lists;
    // Stays false if the font, host, window or lists cannot be made, and both repaint benchmarks
    // then skip.
    bool ready = false;

    Lobby() {
        // The last argument 0 keeps a video driver the caller already set; otherwise SDL runs
        // without a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        font = Font::open("굴림", 12);
        if (!font || !host.start({"bench", 1, true})) return;
        bench::makeListSprites(sprites);
        if (!lobby.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768))) return;
        lists = std::make_unique<LobbyLists>(models, session, sink, clock);
        if (!lists->create(lobby, sprites, font.get())) return;
        // For i = 14 the room has 14 % 6 + 1 = 3 players and is a super room (14 % 7 == 0), and
        // the user sits in room 14 with place 1; every third user (i = 3, 6, ...) gets place 3
        // instead.
        for (int i = 1; i <= 200; ++i) {
            RoomInfo r;
            r.room = i;
            r.title.set("즐거운 틀린그림찾기 " + std::to_string(i));
            r.masterNickname.set("방장" + std::to_string(i));
            r.players = int16_t(i % 6 + 1), r.maxPlayers = 6, r.pictures = 8, r.superRoom = i % 7 == 0;
            models.rooms.add(r);
            UserListEntry u;
            u.serial = i;
            u.userId.set("user" + std::to_string(i));
            u.nickname.set("탐정" + std::to_string(i));
            u.place = int16_t(i % 3 ? 1 : 3), u.room = i % 40, u.sex = int16_t(i % 2);
            models.users.add(u);
        }
        // Pressing a row in each list before ready is set means every repaint draws the same
        // pressed state.
        models.rooms.pressRow(2);
        models.users.pressRow(3);
        ready = true;
    }
};

// A function-local static, built on the first call, so the memcpy references never make the
// display or the lists.
Lobby& lobby() {
    static Lobby l;
    return l;
}

// Pixels are 16-bit, so 694 x 481 = 333,814 pixels are 667,628 bytes copied; ClobberMemory keeps
// the compiler from dropping the copy.
void copyRect(benchmark::State& state, int w, int h) {
    std::vector<uint16_t> src(size_t(w) * h, 0x1234), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::ClobberMemory();
    }
}

// The rectangle is the size of the LobyListBack.spr background in ListSprites.h.
void BM_RoomListRectMemcpy(benchmark::State& state) {
    copyRect(state, 694, 481);
}
// The size of the UserListBack.spr background.
void BM_UserListRectMemcpy(benchmark::State& state) {
    copyRect(state, 284, 416);
}

void BM_RoomListRepaint(benchmark::State& state) {
    Lobby& l = lobby();
    // Returning before the loop is how a skipped benchmark reports its error.
    if (!l.ready) return state.SkipWithError("no display or font");
    for (auto _ : state) {
        l.lists->roomList().paintPage();
        benchmark::ClobberMemory();
    }
}

void BM_UserListRepaint(benchmark::State& state) {
    Lobby& l = lobby();
    if (!l.ready) return state.SkipWithError("no display or font");
    for (auto _ : state) {
        l.lists->userList().paintPage();
        benchmark::ClobberMemory();
    }
}

// Each reference is registered just before the repaint it is compared with.
BENCHMARK(BM_RoomListRectMemcpy);
BENCHMARK(BM_RoomListRepaint);
BENCHMARK(BM_UserListRectMemcpy);
BENCHMARK(BM_UserListRepaint);

// Runs after every benchmark has reported, so the reporter holds all four times.
void printSummary(const bench::CpuTimeReporter& r) {
    std::printf("\nOne repaint with 200 entries (goal well below 1 ms; the lists repaint every 50 ms):\n");
    r.printRatio("BM_RoomListRepaint", "BM_RoomListRectMemcpy", 20);
    r.printRatio("BM_UserListRepaint", "BM_UserListRectMemcpy", 20);
}

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zembla::bench::CpuTimeReporter reporter;
    // The custom reporter sees each run and keeps its time for printSummary.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    zembla::printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
