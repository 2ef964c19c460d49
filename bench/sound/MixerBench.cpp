// What the sound costs: the mixer filling 10 ms at 48 kHz with eight
// 22,050 Hz effects and the music's ring, against copying the same bytes;
// and Vorbis decoding through our decoder and through the player's refill,
// against ov_read alone on the same piece.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MusicComposer.h"
#include "platform/Mixer.h"
#include "sound/OggDecoder.h"
#include "sound/StreamingPlayer.h"

namespace zembla {
namespace {

constexpr size_t kFrames10ms = 480;

void BM_Mix8VoicesAndMusic10ms(benchmark::State& state) {
    Mixer mixer(48000);
    std::vector<std::unique_ptr<AudioBuffer>> voices;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<std::vector<int16_t>>(22050);
        for (size_t k = 0; k < s->size(); ++k) (*s)[k] = int16_t(8000 * std::sin(0.05 * double(k) * (i + 1)));
        voices.push_back(std::make_unique<AudioBuffer>(mixer, PcmFormat{1, 22050}, s));
        voices.back()->setVolume(-600);
        voices.back()->setPan(i * 1000 - 4000);
        voices.back()->play(true);
    }
    auto ring = std::make_shared<std::vector<int16_t>>(44100 * 2, int16_t{1000});
    AudioBuffer music(mixer, {2, 22050}, ring);
    music.play(true);
    std::vector<int16_t> out(kFrames10ms * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames10ms);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["cpu_share_of_10ms"] = benchmark::Counter(
        double(state.iterations()) * 0.010, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix8VoicesAndMusic10ms);

void BM_Memcpy10msOfOutput(benchmark::State& state) {
    std::vector<int16_t> in(kFrames10ms * 2, 7), out(kFrames10ms * 2);
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size() * 2);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy10msOfOutput);

const std::vector<uint8_t>& piece() {
    static const std::vector<uint8_t> ogg = assets::composeMusic("LobbyMusic01", 1);
    return ogg;
}

// The piece as a file, for both decoders to read the same way.
const std::string& pieceFile() {
    static const std::string path = [] {
        std::string p = "/tmp/zembla-sound-bench.ogg";
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (f) std::fwrite(piece().data(), 1, piece().size(), f), std::fclose(f);
        return p;
    }();
    return path;
}

void BM_OvReadAlone(benchmark::State& state) {
    pieceFile();  // composed and written before the clock runs
    double seconds = 0;
    for (auto _ : state) {
        OggVorbis_File vf;
        if (ov_fopen(pieceFile().c_str(), &vf) != 0) {
            state.SkipWithError("the piece does not open");
            return;
        }
        char buffer[16384];
        int section = 0;
        long total = 0, n;
        while ((n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) total += n;
        seconds += double(total) / 4 / 22050;
        ov_clear(&vf);
    }
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OvReadAlone)->Unit(benchmark::kMillisecond);

void BM_OurDecoder(benchmark::State& state) {
    pieceFile();
    double seconds = 0;
    std::vector<int16_t> block(4096 * 2);
    for (auto _ : state) {
        OggDecoder d;
        d.openFile(pieceFile());
        size_t frames = 0;
        while (size_t n = d.read(block.data(), 4096)) frames += n;
        seconds += double(frames) / 22050;
    }
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OurDecoder)->Unit(benchmark::kMillisecond);

// The player's whole path: refills into the ring as the cursor moves, the
// mixer at the piece's own rate standing in for the device.
void BM_PlayerRefill(benchmark::State& state) {
    Mixer mixer(22050);
    StreamingPlayer player(&mixer, 0);
    player.openMemory(piece());
    std::vector<int16_t> out(5512 * 2);
    double seconds = 0;
    player.play(true, 100, 0);
    for (auto _ : state) {
        mixer.mix(out.data(), 5512);
        player.refill();
        seconds += 5512.0 / 22050;
    }
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerRefill);

}  // namespace
}  // namespace zembla
BENCHMARK_MAIN();
