// The play screen's costs against one memcpy of a 1024 x 768 page:
//  - one full frame: both pictures, their five marks (of 50 marked in the
//    match), six score bars, the timer, the hint gauge, a banner and the
//    cursor (goal <= 2 ms, under 8 % of a 25 ms tick);
//  - one picture switch: the file loaded, placed and both reveals started
//    (goal <= 3 ms);
//  - the worst reveal frame of every kind (both sides);
//  - one full frame of an item game in full swing: 20 flights from each of
//    the six seats in the air, both hints, the runaway item and five slots
//    with the selection's blink and a tooltip (goal: under 2 x the frame
//    without items).
// The picture is the tests' plain 700 x 250 file, or with ZEMBLA_GAME_DIR
// set, h0000001.spr of that program folder (JPEG-coded, as the asset
// generator writes them).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "match/ItemScreen.h"
#include "match/PlayScreenFixture.h"  // tests/match
#include "model/room/SeatTable.h"
#include "support/CpuTimeReporter.h"

namespace zembla::playtest {
namespace {

struct Bench {
    std::unique_ptr<PlayScreenRig> rig;
    GameStart start;
    bool ready = false;

    Bench() {
        rig = std::make_unique<PlayScreenRig>("bench");
        if (!rig->ready) return;
        const char* game = std::getenv("ZEMBLA_GAME_DIR");
        std::vector<uint8_t> file = pictureFile();
        if (game) {
            FILE* f = std::fopen((std::string(game) + "/pic/h0000001.spr").c_str(), "rb");
            if (f) {
                std::vector<uint8_t> bytes(1 << 22);
                bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
                std::fclose(f);
                file = bytes;
            }
        }
        GameStart& s = start;
        s.pictureCount = 10;
        for (int i = 0; i < 6; ++i) {
            s.userIds[i].set("seat" + std::to_string(i));
            s.seats[i].ready = s.seats[i].inGame = 1;
        }
        for (int p = 0; p < 10; ++p) {
            s.pictures[p] = rowEntry(100 + p);
            rig->writePicture(100 + p, file);
        }
        LocalSeat me;
        me.userId.set("seat0");
        rig->match.begin(s, 0, true, me);
        rig->screen.reset();
        if (!rig->screen.showPicture(0)) return;
        for (int p = 0; p < 10; ++p)
            for (int k = 0; k < kDifferences; ++k) {
                FindBroadcast f;
                f.finderTableIndex = 1 + (p + k) % 5;
                f.finderServerSeat = f.finderTableIndex;
                f.finderFoundTotal = p * 5 + k + 1;
                f.picture = p;
                f.difference = k;
                rig->match.applyFind(f);
            }
        for (int b = 0; b < 6; ++b) rig->match.scoreGauge().setBar(b, 5 * b + 3);
        for (int i = 0; i < 400; ++i) rig->screen.update();
        rig->clock.advance(CScrollMan::kDurationMs);
        rig->screen.startBanner(BannerKind::Start);
        rig->screen.mouseMove(500, 300);
        ready = true;
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_PageMemcpy(benchmark::State& state) {
    std::vector<uint16_t> src(1024 * 768, 0x1234), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::ClobberMemory();
    }
}

void BM_PlayScreenFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) return state.SkipWithError("no play screen");
    for (auto _ : state) {
        b.rig->screen.draw(b.rig->page);
        b.rig->screen.drawTop(b.rig->page);
        benchmark::ClobberMemory();
    }
}

void BM_PictureSwitch(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) return state.SkipWithError("no play screen");
    int n = 0;
    LocalSeat me;
    me.userId.set("seat0");
    for (auto _ : state) {
        // A picture not yet visited each time, so both reveals start.
        state.PauseTiming();
        b.rig->match.begin(b.start, 0, true, me);
        b.rig->screen.reset();
        state.ResumeTiming();
        if (!b.rig->screen.showPicture(n++ % 10)) return state.SkipWithError("picture not shown");
        benchmark::ClobberMemory();
    }
}

void BM_WorstRevealFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ready) return state.SkipWithError("no play screen");
    const int kind = int(state.range(0));
    CScrollMan sides[2];
    const PicturePlacement& p = b.rig->match.shown().placement;
    for (int s = 0; s < 2; ++s) {
        const PicturePoint o = s == 0 ? p.left : p.right;
        CPage& image = sides[s].prepare(o.x, o.y, p.width, p.height);
        b.rig->screen.picture().composeSide(image, {0, 0}, b.rig->match.shown(), s == 0,
                                            PixelBox::ofSize(0, 0, p.width, p.height));
        sides[s].start(kind, 0, 3);
    }
    float t = 0;
    for (auto _ : state) {
        for (CScrollMan& s : sides) s.drawAt(b.rig->page, t, {kPlayLeft, kPlayTop, kPlayRight, kPlayBottom});
        t = t >= 0.95f ? 0.05f : t + 0.1f;
        benchmark::ClobberMemory();
    }
}

// The item game's frame: everything of BM_PlayScreenFrame plus the items.
struct ItemsBench {
    Bench& base = bench();
    std::unique_ptr<ItemScreen> items;
    SeatTable seats;
    bool ready = false;

    ItemsBench() {
        if (!base.ready) return;
        PlayScreenRig& rig = *base.rig;
        bool ok = loadSolid(rig.sprites, "Item.spr", 41, 29, 34, 34, 1);
        ok &= loadSolid(rig.sprites, "ItemEffect.spr", 42, 10, 68, 73, 5);
        ok &= loadSolid(rig.sprites, "FlyingItem.spr", 43, 21, 32, 32, 18);
        ok &= loadSolid(rig.sprites, "BlowOut.spr", 44, 6, 90, 90, 1);
        if (!ok) return;
        items = std::make_unique<ItemScreen>(rig.match, rig.sprites, rig.sound, rig.sink, rig.clock);
        std::array<Point, 6> boxes{};
        for (int t = 0; t < 6; ++t) boxes[size_t(t)] = {50, 74 + 104 * t};
        items->setSeatPoints(boxes);
        rig.screen.setItemScreen(items.get());
        for (int t = 0; t < 6; ++t) {
            seats[t].user.userId.set("seat" + std::to_string(t));
            seats[t].participating = seats[t].playing = 1;
        }
        MatchItems& m = rig.match.items();
        m.begin(true);
        ready = launchAll() == 120;
        for (int k : {1, 2, 3, 2, 3}) m.slots().add(k, rig.clock.nowMs());
        m.applyToMe(2, false, rig.match.hints(), rig.match.shown(), rig.match.marks());
        m.applyToMe(3, false, rig.match.hints(), rig.match.shown(), rig.match.marks());
        m.itemAppears();
        const Rect slot = ItemScreen::slotRect(2);
        items->mouseMove({slot.left + 5, slot.top + 5});  // a tooltip shows
    }

    // 20 flights from every seat: mine thrown with slot items, the others' relayed.
    int launchAll() {
        PlayScreenRig& rig = *base.rig;
        MatchItems& m = rig.match.items();
        int launched = 0;
        for (int n = 0; n < 20; ++n) {
            m.slots().add(2, 0);
            launched += rig.match.useItemOn(1 + n % 5, seats).sendFlight ? 1 : 0;
        }
        MsgFlyItem fly;
        for (int seat = 1; seat < 6; ++seat)
            for (int n = 0; n < 20; ++n) {
                const int target = (seat + 1 + n) % 6;
                fly.userId.set("seat" + std::to_string(seat));
                fly.targetSeat = uint8_t(target);
                fly.targetId.set("seat" + std::to_string(target));
                fly.item = uint8_t(1 + n % 15);
                launched += m.thrown(fly, seats) ? 1 : 0;
            }
        return launched;
    }
};

void BM_PlayScreenFrameWithItems(benchmark::State& state) {
    static ItemsBench b;
    if (!b.ready) return state.SkipWithError("no item game");
    PlayScreenRig& rig = *b.base.rig;
    for (auto _ : state) {
        rig.screen.draw(rig.page);
        b.items->drawFlights(rig.page);
        b.items->drawSlots(rig.page);
        rig.screen.drawTop(rig.page);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PageMemcpy);
BENCHMARK(BM_PlayScreenFrame);
BENCHMARK(BM_PlayScreenFrameWithItems);
BENCHMARK(BM_PictureSwitch);
BENCHMARK(BM_WorstRevealFrame)->DenseRange(0, 28)->DenseRange(50, 71);

}  // namespace
}  // namespace zembla::playtest

namespace {

void line(const zembla::bench::CpuTimeReporter& r, const std::string& what, double reference,
          const char* note) {
    if (const auto a = r.micros(what))
        std::printf("  %-28s %8.1f us = %6.1f x memcpy  (%s)\n", what.c_str(), *a, *a / reference, note);
}

void printSummary(const zembla::bench::CpuTimeReporter& r) {
    const auto ref = r.micros("BM_PageMemcpy");
    if (!ref) return;
    std::printf("\nAgainst one 1024 x 768 page memcpy (%.1f us):\n", *ref);
    line(r, "BM_PlayScreenFrame", *ref, "goal <= 2000 us");
    line(r, "BM_PlayScreenFrameWithItems", *ref, "120 flights, hints, runaway, slots: goal < 2 x the frame");
    line(r, "BM_PictureSwitch", *ref, "goal <= 3000 us");
    double worst = 0;
    std::string worstName;
    for (const auto& [name, us] : r.all())
        if (name.rfind("BM_WorstRevealFrame", 0) == 0 && us > worst) worst = us, worstName = name;
    if (!worstName.empty()) line(r, worstName, *ref, "both sides");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zembla::bench::CpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
