// LoopbackFindBench: the server's match load measured over loopback. It
// starts the built zembla-server on free ports with `--load-rooms 50 --bots 1`
// and a fixed seed (50 rooms of six of the server's own playing matches back
// to back on game server 1), logs two scripted clients in, opens a room of two
// of their own, starts a match and sends finds at valid points (the centres
// of the differences' hit records, read from the picture files), timing each
// from its send to the MSG_FOUND broadcast back on the sender's connection.
// Matches follow one another until the run's time is up. Then it does the
// same against a server without load rooms, for reference.
//
// It prints the number of finds timed, the median and the 99th percentile
// round trip, and the server process's CPU time (utime + stime from
// /proc/<pid>/stat over the run) per second of match time: divided by the
// wall seconds times the load rooms playing.
//
// Not a Google Benchmark and not run by ctest (the bench-smoke label starts
// no servers). Build and run:
//   cmake --build --preset release --target assets loopback_find_bench
//   build/release/bench/server/loopback_find_bench [--seconds 30] [--rooms 50] [--data DIR]
// --data is the program folder whose pic/ holds the generated pictures and
// their index (default: the build's game folder, which the assets target writes).
// The servers' logs are left in the temporary folder as
// zembla-loopback-<rooms>.log.
#include <dirent.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/match/MatchPictures.h"
#include "protocol/GameMessages.h"
#include "protocol/RoomMessages.h"
#include "testkit/ScriptedClient.h"
#include "testkit/ServerProcess.h"

namespace zembla {
namespace {

using Clock = std::chrono::steady_clock;
using testkit::ScriptedClient;
using testkit::ServerProcess;

constexpr int kPictures = 10;  // the most a match plays: the most finds per match
// The load rooms' players click from 3 s after their start on; the timing
// begins once they all have been clicking for a while.
constexpr std::chrono::seconds kWarmUp{10};
// A pause between finds, as a quick player leaves between clicks; it also
// keeps the two clients from taking the machine's cores off the server.
constexpr std::chrono::milliseconds kGap{25};
// One channel of game server 1 large enough for every load room and the two
// clients (the built-in channels hold 100 each).
constexpr const char* kChannels =
    "group 1 1 1 50 자유\nchannel 1 1 1300\ngroup 2 2 1 50 초보\nchannel 2 1 100\n";

struct Options {
    std::string server = ZEMBLA_SERVER_BINARY;
    std::string data = ZEMBLA_GAME_DIR;
    int seconds = 30;
    int rooms = 50;
};

struct Figures {
    std::vector<double> roundTrips;  // microseconds
    double cpuSeconds = 0;           // utime + stime
    double schedSeconds = 0;         // the same from the scheduler's nanosecond count
    double wallSeconds = 0;
    std::string loadLine;  // the server's log line on its load rooms
    int matches = 0;
    std::string error;
};

// utime + stime of a process, in seconds.
double cpuSecondsOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The time all threads of a process ran, in seconds, from
// /proc/<pid>/task/*/schedstat (nanoseconds; /proc/<pid>/stat counts in
// clock ticks of 10 ms).
double schedSecondsOf(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double sum = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long ns = 0;
        if (in >> ns) sum += static_cast<double>(ns) * 1e-9;
    }
    return sum;
}

// The server's log goes to a file while it starts (the child keeps that
// standard error), not onto the figures.
class LogToFile {
  public:
    explicit LogToFile(const std::string& path) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            dup2(fd, STDERR_FILENO);
            ::close(fd);
        }
    }
    ~LogToFile() {
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

  private:
    int saved_ = -1;
};

std::string lineStarting(const std::string& path, const std::string& word) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (size_t at = line.find(word); at != std::string::npos) return line.substr(at);
    return "";
}

// Two scripted players in a room of two of their own (no free seat, so no
// bot joins): seat 0 the master.
class Table {
  public:
    explicit Table(std::string pictureFolder) { pictures_.setFolder(std::move(pictureFolder)); }

    bool open(const testkit::ServerPorts& ports, std::string& error) {
        if (!players_[0].login(ports, "timer_a", 1) || !players_[1].login(ports, "timer_b", 1))
            return fail(error, "log-in: " + players_[0].failure() + players_[1].failure());
        MsgRoomCreate create;
        create.room.title.set("잰다");
        create.room.maxPlayers = 2;
        create.room.pictures = kPictures;
        create.room.timeLimit = 0;
        MsgRoomCreated created;
        if (!players_[0].game().send(create) || !players_[0].game().waitFor(created))
            return fail(error, "the room was not created");
        room_ = created.room.room;
        MsgRoomJoin join;
        join.room = room_;
        join.serial = players_[1].me().me.serial;
        join.userId = players_[1].me().me.userId;
        MsgRoomJoined joined;
        if (!players_[1].game().send(join) || !players_[1].game().waitFor(joined))
            return fail(error, "the second player did not join");
        return true;
    }

    // Both report their pictures, the master starts; false when no start comes.
    bool start(std::string& error) {
        for (int s = 0; s < 2; ++s) {
            MsgDownloadProgress progress;
            progress.room = room_;
            progress.seat = static_cast<uint8_t>(s);
            progress.downloaded = kPictures;
            players_[s].game().send(progress);
        }
        // The room hears both reports before the start may be asked for.
        bool reported[2] = {false, false};
        while (!reported[0] || !reported[1]) {
            MsgDownloadProgress heard;
            if (!players_[0].game().waitFor(heard, 5000)) return fail(error, "no picture report came back");
            if (heard.seat < 2 && heard.downloaded == kPictures) reported[heard.seat] = true;
        }
        MsgGameStartRequest request;
        request.room = room_;
        request.userId = players_[0].me().me.userId;
        if (!players_[0].game().send(request)) return fail(error, "send the start");
        for (ScriptedClient& p : players_) {
            MsgGameStart started;
            if (!p.game().waitFor(started, 5000)) return fail(error, "no match start");
            start_ = started.start;
        }
        return true;
    }

    // Every difference of every picture, the two players taking turns; each
    // find's round trip is added. False when the time ran out or a find
    // went unanswered (then error is set).
    bool playMatch(Clock::time_point until, std::vector<double>& roundTrips, std::string& error) {
        for (int p = 0; p < start_.pictureCount; ++p) {
            const PictureEntry& entry = start_.pictures[p];
            const PictureAreas* areas = pictures_.find(entry.orientation, entry.number);
            if (!areas) return fail(error, "picture file " + std::to_string(entry.number) + " is unusable");
            for (int k = 0; k < kDifferences; ++k)
                for (int s = 0; s < 2; ++s) {
                    if (Clock::now() >= until) return false;
                    const HitRect& r = areas->areas[entry.area[k] % kPictureAreas];
                    double us = 0;
                    if (!find(s, p, k, r, us)) return fail(error, "a find had no broadcast");
                    roundTrips.push_back(us);
                    std::this_thread::sleep_for(kGap);
                }
        }
        return true;
    }

    // Both see the room waiting again.
    bool waitEnd(std::string& error) {
        for (ScriptedClient& p : players_) {
            MsgGameEnd end;
            if (!p.game().waitFor(end, 15000)) return fail(error, "no match end");
        }
        return true;
    }

  private:
    static bool fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    bool find(int seat, int picture, int k, const HitRect& r, double& us) {
        ScriptedClient& p = players_[seat];
        MsgFound f;
        f.room = static_cast<int16_t>(room_);
        f.seat = static_cast<int16_t>(seat);
        f.userId = p.me().me.userId;
        f.picture = static_cast<uint8_t>(picture);
        f.difference = static_cast<uint8_t>(k);
        f.x = static_cast<int16_t>(r.centreX());
        f.y = static_cast<int16_t>(r.centreY());
        Clock::time_point sent = Clock::now();
        if (!p.game().send(f)) return false;
        for (;;) {
            MsgFound heard;
            if (!p.game().waitFor(heard, 3000)) return false;
            if (heard.seat == seat && heard.picture == picture && heard.difference == k) break;
        }
        us = std::chrono::duration<double, std::micro>(Clock::now() - sent).count();
        return true;
    }

    ScriptedClient players_[2];
    MatchPictures pictures_;
    int32_t room_ = 0;
    GameStart start_;
};

Figures measure(const Options& o, int loadRooms) {
    Figures fig;
    ServerProcess server;
    std::string error;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    const std::string channels = (tmp / "zembla-loopback-channels.txt").string();
    const std::string log = (tmp / ("zembla-loopback-" + std::to_string(loadRooms) + ".log")).string();
    std::ofstream(channels) << kChannels;
    bool started = false;
    {
        LogToFile quiet(log);
        started = server.start(o.server,
                               {"--data", o.data, "--channels", channels, "--load-rooms",
                                std::to_string(loadRooms), "--bots", "1", "--seed", "20261214", "--no-stdin"},
                               error);
    }
    std::filesystem::remove(channels);
    if (!started) {
        fig.error = error;
        return fig;
    }
    Table table(o.data + "/pic");
    if (!table.open(server.ports(), fig.error)) return fig;
    if (loadRooms > 0) std::this_thread::sleep_for(kWarmUp);
    fig.loadLine = lineStarting(log, "load: ");
    const double cpu0 = cpuSecondsOf(server.pid()), sched0 = schedSecondsOf(server.pid());
    const Clock::time_point begin = Clock::now(), until = begin + std::chrono::seconds(o.seconds);
    while (Clock::now() < until) {
        if (!table.start(fig.error)) break;
        ++fig.matches;
        if (!table.playMatch(until, fig.roundTrips, fig.error) || !table.waitEnd(fig.error)) break;
    }
    fig.wallSeconds = std::chrono::duration<double>(Clock::now() - begin).count();
    fig.cpuSeconds = cpuSecondsOf(server.pid()) - cpu0;
    fig.schedSeconds = schedSecondsOf(server.pid()) - sched0;
    return fig;
}

double percentile(std::vector<double> v, int pct) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

// CPU per match-second divides by the rooms playing: the load rooms, or
// for the reference the one room of the two clients.
void printRow(const char* name, const Figures& f, int rooms) {
    const double wall = std::max(f.wallSeconds, 1e-9), perRoom = wall * std::max(rooms, 1);
    std::printf("%-26s %7zu %7d %10.0f %8.0f %15.3f %15.3f %10.2f%%\n", name, f.roundTrips.size(), f.matches,
                percentile(f.roundTrips, 50), percentile(f.roundTrips, 99), f.cpuSeconds * 1000 / perRoom,
                f.schedSeconds * 1000 / perRoom, f.schedSeconds * 100 / wall);
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--seconds")
            o.seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--rooms")
            o.rooms = std::clamp(std::atoi(argv[i + 1]), 1, 200);
        else if (a == "--data")
            o.data = argv[i + 1];
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    zembla::Options o;
    if (!zembla::parseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: loopback_find_bench [--seconds N] [--rooms N] [--data DIR]\n");
        return 2;
    }
    if (!std::filesystem::exists(o.data + "/pic/index.json")) {
        std::fprintf(stderr, "no pictures in %s/pic (build the assets target first)\n", o.data.c_str());
        return 1;
    }
    double load[3] = {};
    if (getloadavg(load, 3) < 0) load[0] = -1;
    std::printf("Run on (%ld X CPU s), load average: %.2f, %.2f, %.2f; %d s per server\n",
                sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2], o.seconds);
    const std::string rule(111, '-');
    std::printf("%s\n%-26s %7s %7s %10s %8s %15s %15s %11s\n%s\n", rule.c_str(), "Server", "finds", "matches",
                "median_us", "p99_us", "stat_ms/match_s", "sched_ms/mtch_s", "core_share", rule.c_str());
    const zembla::Figures loaded = zembla::measure(o, o.rooms);
    const std::string name = "load_rooms:" + std::to_string(o.rooms);
    zembla::printRow(name.c_str(), loaded, o.rooms);
    const zembla::Figures idle = zembla::measure(o, 0);
    zembla::printRow("load_rooms:0 (reference)", idle, 1);
    std::printf("  %s; stat counts in ticks of %.0f ms\n",
                loaded.loadLine.empty() ? "no load line in the server's log" : loaded.loadLine.c_str(),
                1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
    bool ok = true;
    for (const zembla::Figures* f : {&loaded, &idle})
        if (!f->error.empty()) {
            std::fprintf(stderr, "stopped early: %s\n", f->error.c_str());
            ok = false;
        }
    return ok && !loaded.roundTrips.empty() && !idle.roundTrips.empty() ? 0 : 1;
}
