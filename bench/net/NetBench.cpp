// The wire format's hot paths against their references, measured in one run:
// scrambling a 16 KB body against memcpy of the same bytes, and decompression
// through the codec pool against calling zlib and liblzo2 directly.
#include <benchmark/benchmark.h>

#include <lzo/lzo1x.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "net/CodecPool.h"
#include "net/MessageHeader.h"
#include "net/Scrambler.h"

namespace zembla {
namespace {

// 16,384 bytes, the body size shared by every benchmark here.
constexpr size_t kBody = 16 * 1024;

// A linear congruential generator seeded with 12345 picks whole words until at least n bytes are
// written, so each call returns the same text-like bytes, which both compressors can shrink.
std::vector<uint8_t> sampleBody(size_t n) {
    static const char* words[] = {"zembla ", "picture ", "difference ", "room ", "lobby ", "\x01\x02 "};
    std::vector<uint8_t> bytes;
    uint32_t x = 12345;
    while (bytes.size() < n) {
        // uint32_t arithmetic wraps modulo 2^32, which is defined behaviour, and the upper bits
        // chosen below vary more than the low ones.
        x = x * 1103515245u + 12345u;
        const char* word = words[(x >> 16) % 6];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    // Cuts the last word so the size is exactly n.
    bytes.resize(n);
    return bytes;
}

void BM_Memcpy16K(benchmark::State& state) {
    std::vector<uint8_t> src = sampleBody(kBody), dst(kBody);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kBody);
        // DoNotOptimize and ClobberMemory together keep the copy from being optimized away.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // Lets the library report throughput in bytes per second alongside the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_Memcpy16K);

void BM_Scramble16K(benchmark::State& state) {
    std::vector<uint8_t> body = sampleBody(kBody);
    for (auto _ : state) {
        // The result goes through DoNotOptimize so the call is kept.
        benchmark::DoNotOptimize(Scrambler::scrambleBytes(body.data(), kBody, 77));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_Scramble16K);

// A whole 16 KB message: unscramble and verify in place. Each round first
// restores the wire copy (a memcpy of the message, included in the time).
void BM_UnscrambleMessage16K(benchmark::State& state) {
    std::vector<uint8_t> wire(kHeaderSize + kBody);
    // The header's length field is kBody, matching the body copied in below.
    MessageHeader header{{'Q', 'X'}, 1525, static_cast<int32_t>(kBody), kStatePlain, 0, 0x0133, 0};
    std::memcpy(wire.data(), &header, sizeof header);
    std::vector<uint8_t> body = sampleBody(kBody);
    std::memcpy(wire.data() + kHeaderSize, body.data(), kBody);
    // Scrambled once, outside the timed loop.
    Scrambler::scramble(wire.data(), wire.size());
    std::vector<uint8_t> work(wire.size());
    for (auto _ : state) {
        // Unscrambling works on work in place, so each round needs a fresh scrambled copy; the
        // time of this copy is part of the measured figure.
        std::memcpy(work.data(), wire.data(), wire.size());
        bool ok = Scrambler::unscramble(work.data(), work.size());
        benchmark::DoNotOptimize(ok);
        // An errored run is left out of RatioReporter's table.
        if (!ok) state.SkipWithError("verification failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_UnscrambleMessage16K);

struct Packed {
    std::vector<uint8_t> plain;
    std::vector<uint8_t> zip;
    std::vector<uint8_t> lzo;
};

const Packed& packed() {
    // A static local built by a lambda on first use, once and thread-safely, shared by the four
    // direct and pool decoders so they read identical compressed bytes.
    static const Packed p = [] {
        Packed q;
        q.plain = sampleBody(kBody);
        // compressBound gives the worst-case output size; compress writes the real length back
        // into zLength, and the buffer is then shrunk to it.
        uLongf zLength = compressBound(kBody);
        q.zip.resize(zLength);
        compress(q.zip.data(), &zLength, q.plain.data(), kBody);
        q.zip.resize(zLength);
        // LZO needs lzo_init before its other calls.
        lzo_init();
        std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
        lzo_uint lLength = 0;
        // 16384 + 1024 + 67 = 17,475 bytes, room for LZO1X's growth on input that does not
        // compress.
        q.lzo.resize(kBody + kBody / 16 + 67);
        lzo1x_1_compress(q.plain.data(), kBody, q.lzo.data(), &lLength, work.data());
        q.lzo.resize(lLength);
        return q;
    }();
    return p;
}

void BM_ZlibUncompressDirect(benchmark::State& state) {
    const Packed& p = packed();
    std::vector<uint8_t> out(kBody);
    for (auto _ : state) {
        // uncompress overwrites length with the bytes produced, so it is reset to the buffer size
        // each round.
        uLongf length = kBody;
        int rc = uncompress(out.data(), &length, p.zip.data(), p.zip.size());
        benchmark::DoNotOptimize(rc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_ZlibUncompressDirect);

void BM_ZipThroughPool(benchmark::State& state) {
    const Packed& p = packed();
    std::vector<uint8_t> out(kBody);
    for (auto _ : state) {
        // The pool returns the bytes written; anything but the full kBody counts as a failure.
        int n = CodecPool::instance().decompress(4, out.data(), kBody, p.zip.data(),
                                                 static_cast<int>(p.zip.size()));
        if (n != static_cast<int>(kBody)) state.SkipWithError("zlib through the pool failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_ZipThroughPool);

void BM_LzoDecompressSafeDirect(benchmark::State& state) {
    const Packed& p = packed();
    std::vector<uint8_t> out(kBody);
    for (auto _ : state) {
        lzo_uint length = kBody;
        // The safe decoder bounds-checks against length, which it also updates; decompression
        // needs no work memory, hence nullptr.
        int rc = lzo1x_decompress_safe(p.lzo.data(), p.lzo.size(), out.data(), &length, nullptr);
        benchmark::DoNotOptimize(rc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_LzoDecompressSafeDirect);

void BM_LzoThroughPool(benchmark::State& state) {
    const Packed& p = packed();
    std::vector<uint8_t> out(kBody);
    for (auto _ : state) {
        int n = CodecPool::instance().decompress(2, out.data(), kBody, p.lzo.data(),
                                                 static_cast<int>(p.lzo.size()));
        if (n != static_cast<int>(kBody)) state.SkipWithError("LZO through the pool failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
BENCHMARK(BM_LzoThroughPool);

// Our own two decoders, for the record (no library reference exists).
template <int kCodec>
void BM_OwnCodecThroughPool(benchmark::State& state) {
    std::vector<uint8_t> plain = sampleBody(kBody);
    // The codec is taken from the pool only to compress the sample once, and given back before
    // timing starts.
    Codec* codec = CodecPool::instance().acquire(kCodec);
    std::vector<uint8_t> pk(static_cast<size_t>(codec->compressBound(kBody)));
    // compress returns the packed length, which shrinks pk from its compressBound size.
    pk.resize(
        static_cast<size_t>(codec->compress(plain.data(), kBody, pk.data(), static_cast<int>(pk.size()))));
    CodecPool::instance().release(kCodec, codec);
    std::vector<uint8_t> out(kBody);
    for (auto _ : state) {
        int n = CodecPool::instance().decompress(kCodec, out.data(), kBody, pk.data(),
                                                 static_cast<int>(pk.size()));
        if (n != static_cast<int>(kBody)) state.SkipWithError("decoding failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
}
// Fixed names for the two template instances; they have no reference, so they appear in the table
// but not among the ratios.
BENCHMARK(BM_OwnCodecThroughPool<1>)->Name("BM_LzwThroughPool");
BENCHMARK(BM_OwnCodecThroughPool<3>)->Name("BM_QlzoThroughPool");

// Prints the usual table, then each measured path as a ratio to its reference.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base reporter prints the usual table first, then each plain iteration run's CPU time
        // is kept by name; aggregate rows are skipped.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }
    void printRatios() const {
        const std::pair<const char*, const char*> pairs[] = {
            {"BM_Scramble16K", "BM_Memcpy16K"},
            {"BM_UnscrambleMessage16K", "BM_Memcpy16K"},
            {"BM_ZipThroughPool", "BM_ZlibUncompressDirect"},
            {"BM_LzoThroughPool", "BM_LzoDecompressSafeDirect"},
        };
        std::printf("\nratios (CPU time / reference CPU time, same run):\n");
        // Each pair is a measured path and its reference, both CPU times in the same unit, so the
        // ratio has no unit.
        for (const auto& [what, reference] : pairs) {
            auto a = times_.find(what);
            auto b = times_.find(reference);
            // A missing or errored benchmark, or a zero reference, leaves its line out instead of
            // dividing.
            if (a != times_.end() && b != times_.end() && b->second > 0) {
                std::printf("  %-26s / %-27s = %.3f\n", what, reference, a->second / b->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace zembla

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    zembla::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after RunSpecifiedBenchmarks returns, when every run has been reported.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
