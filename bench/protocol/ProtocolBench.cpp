// The message catalogue's hot paths: building and reading MSG_ROOM_JOINED (a
// 1692-byte RoomState) and a chat line with Korean text, against a memcpy of
// the same message. Each benchmark reports the heap allocations per message,
// counted by the global operator new of this program: the paths allocate
// nothing once the message pool is warm. (iconv allocates nothing per call
// either: its handles are opened once per thread.)
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "net/CMsgBuffer.h"
#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "protocol/MessageCatalogue.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// GCC cannot see that these replacements pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

namespace zembla {
namespace {

MsgRoomJoined sampleRoomJoined() {
    MsgRoomJoined m;
    RoomState& s = m.state;
    s.room.room = 17;
    s.room.title.set("즐거운 틀린그림찾기 한판");
    s.room.maxPlayers = 6;
    for (int i = 0; i < kSeats; ++i) {
        s.users[i].serial = 1000 + i;
        s.users[i].userId.set("player0" + std::to_string(i));
        s.users[i].nickname.set("하급탐정" + std::to_string(i));
        s.users[i].points = 1234 * i;
        s.seats[i].ready = 1;
        s.seats[i].downloaded = 8;
    }
    return m;
}

MsgChat sampleChat() {
    MsgChat m;
    m.senderId.set("player01");
    m.text.set("안녕하세요 다들 반갑습니다! 오늘도 즐거운 게임 하세요 명탐정 되는 그날까지 화이팅");
    return m;
}

// A plain received copy of what the writer built.
template <class M>
std::vector<uint8_t> wireCopy(const M& m) {
    MessageWriter w;
    buildMessage(m, w);
    return std::vector<uint8_t>(w.data(), w.data() + w.length());
}

void reportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_msg"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                          static_cast<double>(state.iterations()));
}

void BM_MemcpyRoomJoined(benchmark::State& state) {
    std::vector<uint8_t> src = wireCopy(sampleRoomJoined()), dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}
BENCHMARK(BM_MemcpyRoomJoined);

template <class M>
void buildLoop(benchmark::State& state, const M& m) {
    MessageWriter w;
    // Each start takes the next of the build pool's 20 entries, which gets its
    // block the first time: warm them all so that only the message is counted.
    for (int i = 0; i < CMsgBuffer::kEntries; ++i) buildMessage(m, w);
    long long before = gAllocations.load();
    for (auto _ : state) {
        bool ok = buildMessage(m, w);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(w.data());
    }
    reportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.length()));
}

template <class M>
void readLoop(benchmark::State& state, const M& sample) {
    std::vector<uint8_t> bytes = wireCopy(sample);
    int n = static_cast<int>(bytes.size());
    MessageReader reader;
    M m;
    long long before = gAllocations.load();
    for (auto _ : state) {
        bool ok = reader.attach(bytes.data(), n, n) && readMessage(reader, m);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(&m);
    }
    reportAllocations(state, before);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_BuildRoomJoined(benchmark::State& state) {
    buildLoop(state, sampleRoomJoined());
}
BENCHMARK(BM_BuildRoomJoined);

void BM_ReadRoomJoined(benchmark::State& state) {
    readLoop(state, sampleRoomJoined());
}
BENCHMARK(BM_ReadRoomJoined);

void BM_BuildKoreanChat(benchmark::State& state) {
    buildLoop(state, sampleChat());
}
BENCHMARK(BM_BuildKoreanChat);

void BM_ReadKoreanChat(benchmark::State& state) {
    readLoop(state, sampleChat());
}
BENCHMARK(BM_ReadKoreanChat);

// The usual table, then every path as a multiple of the memcpy of the same message.
class MemcpyRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpuTimes_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    void printRatios() const {
        auto reference = cpuTimes_.find("BM_MemcpyRoomJoined");
        if (reference == cpuTimes_.end() || reference->second <= 0) return;
        std::printf("\nCPU time / memcpy of the 1708-byte MSG_ROOM_JOINED (same run):\n");
        for (const auto& [name, time] : cpuTimes_)
            if (name != reference->first)
                std::printf("  %-22s %8.2f\n", name.c_str(), time / reference->second);
    }

  private:
    std::map<std::string, double> cpuTimes_;
};

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zembla::MemcpyRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
