// One repaint of the waiting room as the 40 frames a second ask for it: the
// whole 1024 × 768 screen composed — background, title and information
// lines, six occupied seats, the settings board with its markers, the team,
// start and top buttons, the held opening picture, the chat pane with twenty
// lines and the input line. The reference is a memcpy of one 1024 × 768
// page, measured in the same run. The repaint also counts the heap
// allocations it makes ("allocs"), which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "app/SharedSprites.h"
#include "game/CGameDlg.h"
#include "game/GameRoomCommands.h"
#include "lobby/ListSprites.h"
#include "model/core/TickClock.h"
#include "model/room/GameRoom.h"
#include "model/session/SessionState.h"
#include "platform/Compositor.h"
#include "platform/Font.h"
#include "platform/UiHost.h"
#include "support/CpuTimeReporter.h"

namespace {
// Count of every call to the replaced operator new since the program started; the benchmark reads
// it before and after its timed loop, and relaxed order is enough because only the total matters.
std::atomic<long> gAllocations{0};
}  // namespace

// Replaces the program-wide operator new, so allocations made by any code linked into this
// benchmark are counted; a zero-byte request asks malloc for one byte.
void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms free with std::free because the memory came from malloc above.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zembla {
namespace {

// Message sink that goes nowhere: connect returns -1 and send, close and drop do nothing, so
// building and showing the room sends nothing.
struct NullSink : MessageSink {
    int connect(const std::string&, int) override { return -1; }
    void send(int, const uint8_t*, int) override {}
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

// Plain frames of the sizes the room screen draws.
void makeRoomSprites(SharedSprites& sprites) {
    using bench::load;
    using bench::solid;
    // Each writer collects frames in the order solid adds them, so a frame's index is its position
    // in that order.
    SpriteWriter back, top, seat, plate, crown, setting, opening;
    solid(back, 1024, 768, 0x1D47);
    load(sprites, "GameBack.spr", back);
    // Eight button widths with four frames each, 32 frames in all.
    for (int w : {25, 26, 42, 42, 42, 42, 42, 25})
        for (int i = 0; i < 4; ++i) solid(top, w, 22, uint16_t(0x2108 + i));
    load(sprites, "TopButton.spr", top);
    for (int i = 0; i < 7; ++i) solid(seat, 120, 100, uint16_t(0x6318 + i));
    load(sprites, "CharBack.spr", seat);
    for (int i = 0; i < 6; ++i) solid(plate, 110, 18, uint16_t(0x5294 + i));
    load(sprites, "UserBack.spr", plate);
    solid(crown, 28, 20, 0x7EE0);
    load(sprites, "RoomMaster.spr", crown);
    for (int i = 0; i < 12; ++i) solid(setting, 44, 44, 0x001F);
    for (int i = 0; i < 4; ++i) solid(setting, 136, 44, 0x03E0);
    for (int i = 0; i < 4; ++i) solid(setting, 140, 50, 0x7C00);
    solid(setting, 500, 300, 0x6F7B);
    solid(setting, 64, 22, 0x7FE0);
    load(sprites, "Setting.spr", setting);
    // Three opening frames: two 371-pixel halves, 742 wide together, and a 742 x 110 strip.
    solid(opening, 371, 558, 0x4010), solid(opening, 371, 558, 0x4010), solid(opening, 742, 110, 0x2A55);
    // "open" shows the three frames for 1400 ms each, 4200 ms in all, and "held" shows only the
    // last one.
    opening.addAnimation("open", {{1400, {makeKey(0)}}, {1400, {makeKey(1)}}, {1400, {makeKey(2)}}});
    opening.addAnimation("held", {{1000, {makeKey(2)}}});
    load(sprites, "Opening.spr", opening);
}

// A waiting room of six with every seat holding its pictures, made once.
struct Room {
    UiHost host;
    std::unique_ptr<Font> font;
    SharedSprites sprites;
    SessionState session;
    NullSink sink;
    // Time that only moves when advance() is called, so the constructor decides how far the
    // screen's animations have run.
    ManualTickClock clock{1000};
    GameRoom room;
    Window main;
    std::unique_ptr<CGameDlg> dlg;
    std::unique_ptr<GameRoomCommands> commands;
    bool ready = false;

    // Each failing step returns early and leaves ready false, so the benchmark skips instead of
    // drawing a half-built room.
    Room() {
        // The last argument 0 keeps a video driver already set in the environment and only
        // defaults to dummy.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        font = Font::open("굴림", 12);
        if (!font || !host.start({"bench", 1, false})) return;
        makeRoomSprites(sprites);
        if (!main.create(host.windows().desktop(), Rect::ofSize(0, 0, 1024, 768))) return;
        // dlg takes references to font, session, sink and room; those members are declared before
        // dlg, so they are destroyed after it.
        dlg = std::make_unique<CGameDlg>(*font, session, sink, room, CPicDownMan::Config{},
                                         RoomScreenShared{&clock, nullptr});
        dlg->setSprites(&sprites);
        if (!dlg->createScreen(main)) return;
        commands = std::make_unique<GameRoomCommands>(room, session, sink, *dlg);
        dlg->setCommands(commands.get());
        dlg->show(true);
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나야나탐정");
        session.localUser.points = 12000;
        RoomInfo info;
        info.room = 128;
        info.title.set("즐거운 틀린그림찾기 한판 하실 분");
        info.maxPlayers = 6;
        room.created(info, session.localUser);
        commands->entered();
        // Five guests fill seats 1 to 5; team 1 + i % 3 gives them teams 2, 3, 1, 2, 3.
        for (int i = 1; i < 6; ++i) {
            UserInfo u;
            u.userId.set("guest" + std::to_string(i));
            u.nickname.set("손님탐정" + std::to_string(i));
            u.points = 3000 * i;
            u.character = i;
            room.playerEntered(u);
            room.teamChanged(i, 1 + i % 3);
        }
        // Every one of the six seats is given the room's picture count, so each seat holds its
        // pictures.
        for (int s = 0; s < 6; ++s) room.picturesReady(s, room.options().pictures);
        for (int i = 0; i < 20; ++i)
            dlg->chatPane().appendChat("[손님탐정" + std::to_string(i % 5 + 1) + "] 안녕하세요 반갑습니다 " +
                                           std::to_string(i) + "\n",
                                       {240, 240, 240});
        // Advancing 10000 ms, well past the 4200 ms of "open", and then ticking lets the opening
        // settle before ready checks that it is no longer pending.
        clock.advance(10000);
        dlg->tick();
        dlg->refreshRoom();
        // Runs the queued messages so that the state tested next, and the first repaint, reflect
        // everything set up above.
        host.loop().drain();
        ready = !dlg->opening().pending() && dlg->boardShown();
    }

    void repaint() {
        // Marks the dialog for redrawing so that each compose has it to paint again.
        dlg->invalidate();
        Compositor::compose(host.windows(), host.page(), Rect::ofSize(0, 0, 1024, 768));
    }
};

Room& waitingRoom() {
    static Room r;
    return r;
}

void BM_PageMemcpy(benchmark::State& state) {
    // A 16-bit 1024 x 768 page: 786432 pixels, 1572864 bytes per copy.
    std::vector<uint16_t> src(size_t(1024) * 768, 0x1234), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::ClobberMemory();
    }
}

void BM_WaitingRoomRepaint(benchmark::State& state) {
    Room& r = waitingRoom();
    if (!r.ready) return state.SkipWithError("no display, font or room");
    // The first repaint runs outside the count, so that allocations made to fill caches are not
    // charged to the timed repaints.
    r.repaint();  // glyphs and layouts cached
    const long before = gAllocations.load();
    long repaints = 0;
    for (auto _ : state) {
        r.repaint();
        benchmark::ClobberMemory();
        ++repaints;
    }
    // Allocations per timed repaint; the guard avoids dividing by zero when the loop ran no
    // iterations.
    state.counters["allocs"] =
        benchmark::Counter(double(gAllocations.load() - before) / double(repaints ? repaints : 1));
}

BENCHMARK(BM_PageMemcpy);
BENCHMARK(BM_WaitingRoomRepaint);

void printSummary(const bench::CpuTimeReporter& r) {
    // The summary is printed only when both benchmarks ran, for example not when a filter left one
    // of them out.
    if (!r.micros("BM_WaitingRoomRepaint") || !r.micros("BM_PageMemcpy")) return;
    std::printf("\nOne waiting-room repaint (goal <= 1 ms; the room repaints 40 times a second):\n");
    r.printRatio("BM_WaitingRoomRepaint", "BM_PageMemcpy");
}

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zembla::bench::CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    zembla::printSummary(reporter);
    // Destroys the dialog before benchmark::Shutdown, while the host and the other Room members
    // still exist; the static Room itself is destroyed later, at exit.
    zembla::waitingRoom().dlg.reset();
    benchmark::Shutdown();
    return 0;
}
