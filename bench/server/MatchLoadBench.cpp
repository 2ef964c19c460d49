// The server's match objects under load: 50 rooms of six bots playing at
// once, in process, through the same commands as human seats (BotMatchPlay
// over a GameWorld), with a manual clock stepped to the real time elapsed on
// every turn of a loop that turns every 25 ms, as a busy server loop does.
// No socket: the outbox is an in-process one that only notes the time.
//
// Figures: the process's CPU time per second of match time (all 50 rooms,
// and per room), and the 99th percentile of the time from the start of the
// turn that handles a find to its MSG_FOUND reaching the outbox for each
// seat of the room (the wait a find arriving at the turn's start would see:
// every room played before it in that turn is included).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GameWorld.h"
#include "core/bots/BotMatchPlay.h"
#include "core/lobby/LobbyCommands.h"
#include "core/match/MatchCommands.h"
#include "core/rooms/RoomCommands.h"
#include "core/rooms/WaitingRoomCommands.h"
#include "net/MessageReader.h"

namespace zembla {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kRooms = 50;
constexpr milliseconds kTurn{25};
constexpr std::chrono::seconds kRun{10};

template <class C>
bool run(C command, GameWorld& world) {
    return runCommand(command, world).ok;
}

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Notes, for each MSG_FOUND handed to a seat, how long since the turn began.
class TimingOutbox final : public Outbox {
  public:
    bool deliver(int16_t, const uint8_t* message, int length) override {
        copy_.assign(message, message + length);
        MessageReader reader;
        if (reader.attach(copy_.data(), length, length) && reader.signal() == MsgFound::kSignal)
            delays.push_back(std::chrono::duration<double, std::micro>(Clock::now() - turnStart).count());
        return true;
    }
    Clock::time_point turnStart;
    std::vector<double> delays;  // microseconds

  private:
    std::vector<uint8_t> copy_;
};

struct Load {
    ChannelLayout layout;
    std::optional<ChannelRoster> roster;
    UserDirectory users;
    RoomTable rooms;
    TimingOutbox out;
    ManualServerClock clock;
    SeededRandom random{2024};
    MatchTable matches;
    std::optional<GameWorld> world;
    std::vector<std::pair<int16_t, BotMatchPlay>> seats;

    // 300 server-side players in one channel, 50 rooms of six, every seat
    // with the room's pictures, every match started.
    bool build() {
        std::string error;
        if (!ChannelLayout::parse("group 1 1 1 50 자유\nchannel 1 1 400\n", layout, error)) return false;
        roster.emplace(layout);
        world.emplace(GameWorld{*roster, users, rooms, out, clock, random, nullptr, &matches, nullptr});
        PictureAreas areas;
        areas.width = 366;
        areas.height = 556;
        for (int a = 0; a < kPictureAreas; ++a)
            areas.areas[a] = HitRect{true, int16_t(30 * a + 5), 40, int16_t(30 * a + 30), 90};
        for (int n = 1; n <= kMaxPictures; ++n) matches.pictures().add(1, n, areas);
        for (int r = 0; r < kRooms; ++r) {
            int16_t master = 0;
            for (int s = 0; s < kSeats; ++s) {
                std::string id = "b" + std::to_string(r * kSeats + s);
                OnlineUser* u = users.add(0, id, 0, -1);
                u->resident = true;
                u->info.serial = u->serial;
                u->info.userId.setBytes(id);
                u->info.nickname.set(id);
                if (!run(EnterChannel(u->serial, 1, 1), *world)) return false;
                if (s == 0) {
                    RoomInfo info;
                    info.title.set("부하");
                    info.maxPlayers = 6;
                    info.pictures = 10;
                    info.timeLimit = 3;
                    if (!run(CreateRoom(u->serial, info), *world)) return false;
                    master = u->serial;
                    Room& room = *rooms.byId(users.bySerial(master)->roomId);
                    for (auto& list : room.catalogue.lists)
                        for (int i = 0; i < kMaxPictures; ++i) list[i] = PictureRef{1, i + 1, 1000};
                } else {
                    MsgRoomJoin j;
                    j.room = users.bySerial(master)->room;
                    j.serial = u->serial;
                    j.userId = u->info.userId;
                    if (!run(JoinRoom(u->serial, j), *world)) return false;
                }
                run(ReportPictures(u->serial, kMaxPictures), *world);
                seats.emplace_back(u->serial, BotMatchPlay(BotSkill::draw(random)));
            }
            if (!run(StartMatch(master), *world)) return false;
        }
        out.delays.clear();
        return matches.size() == kRooms;
    }

    void turn() {
        out.turnStart = Clock::now();
        matches.tick(*world);
        for (auto& [serial, play] : seats) play.tick(*world, serial);
    }
};

void BM_FiftyRoomsOfSixBots(benchmark::State& state) {
    for (auto _ : state) {
        Load load;
        if (!load.build()) {
            state.SkipWithError("the rooms did not start");
            return;
        }
        Clock::time_point begin = Clock::now();
        SteadyTime matchBegin = load.clock.steadyNow();
        double cpu0 = cpuSeconds();
        milliseconds stepped{0};
        while (Clock::now() - begin < kRun) {
            milliseconds elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - begin);
            load.clock.advance(elapsed - stepped);
            stepped = elapsed;
            load.turn();
            std::this_thread::sleep_for(kTurn);
        }
        double cpu = cpuSeconds() - cpu0;
        double matchSeconds = std::chrono::duration<double>(load.clock.steadyNow() - matchBegin).count();
        std::vector<double>& d = load.out.delays;
        std::sort(d.begin(), d.end());
        double p99 = d.empty() ? 0 : d[std::min(d.size() - 1, d.size() * 99 / 100)];
        state.counters["cpu_ms_per_match_s"] = cpu * 1000 / matchSeconds;
        state.counters["cpu_us_per_room_match_s"] = cpu * 1e6 / matchSeconds / kRooms;
        state.counters["core_share"] = cpu / matchSeconds;
        state.counters["find_broadcasts"] = static_cast<double>(d.size());
        state.counters["p99_find_to_outbox_us"] = p99;
        state.counters["rooms_playing"] = static_cast<double>(load.matches.size());
    }
}
BENCHMARK(BM_FiftyRoomsOfSixBots)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zembla

BENCHMARK_MAIN();
