// Loading sprites from memory: a ~1 MB file of JPEG frames (with the 740 x 550
// frame whose budget is 1.3 ms), one such frame alone, and a file of many plain
// and run-coded frames. Each reports its time against a memcpy of the same
// bytes measured in the same run (x_memcpy).
//
// The loops measure repeated loads with the allocator keeping freed memory: on
// a machine where touching fresh pages is expensive (a virtual machine here
// pays about 28 us per 4 KB page), letting glibc hand megabytes back and fault
// them in again would measure the kernel, not the loader.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "gfx/PixelFormat.h"
#include "gfx/xSprite.h"
#include "spritewriter/SpriteWriter.h"

namespace zembla {
namespace {

using Clock = std::chrono::steady_clock;

// A picture with gradients, soft shapes and fine grain, so that it codes to a
// realistic size (a flat picture would code to almost nothing).
std::vector<uint8_t> photo(int width, int height, uint32_t seed) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint32_t noise = seed | 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = int(noise & 7) - 4;
            const int dx = x - width / 2 - int(seed % 97), dy = y - height / 2;
            const int disc = dx * dx + dy * dy < (height / 3) * (height / 3) ? 60 : 0;
            uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint8_t(std::clamp(40 + 150 * x / width + disc + grain, 0, 255));
            p[1] = uint8_t(std::clamp(80 + 120 * y / height + grain + ((x / 23 + y / 17) % 3) * 12, 0, 255));
            p[2] = uint8_t(std::clamp(200 - 120 * y / height - disc / 2 + grain, 0, 255));
        }
    return rgb;
}

std::vector<uint8_t> jpegFile(int frames740, bool dither) {
    SpriteWriter writer;
    for (int i = 0; i < frames740; ++i)
        writer.addJpegFrame(740, 550, photo(740, 550, uint32_t(i * 7919 + 1)),
                            {.jpegQuality = 90, .jpegDither = dither});
    return writer.write();
}

std::vector<uint8_t> storedFramesFile() {
    SpriteWriter writer;
    const uint16_t key = 0x7C1F;
    for (int i = 0; i < 300; ++i) {
        const int w = 48 + (i % 5) * 16, h = 40 + (i % 3) * 24;
        std::vector<uint16_t> pixels(size_t(w) * size_t(h), key);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < (h / 2) * (h / 2))
                    pixels[size_t(y) * size_t(w) + size_t(x)] =
                        rgbTo555(uint8_t(x * 5), uint8_t(y * 6), uint8_t(i));
        writer.addFrame(w, h, pixels, {.colourKey = key, .runCoded = i % 2 == 1});
    }
    return writer.write();
}

// Median time of copying `bytes` once, in nanoseconds.
double memcpyNs(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> target(bytes.size());
    std::vector<double> runs;
    for (int r = 0; r < 31; ++r) {
        const auto t0 = Clock::now();
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
        runs.push_back(std::chrono::duration<double, std::nano>(Clock::now() - t0).count());
    }
    std::nth_element(runs.begin(), runs.begin() + 15, runs.end());
    return runs[15];
}

void keepFreedMemory() {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

void loadLoop(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    keepFreedMemory();
    xSprite sprite;
    const auto t0 = Clock::now();
    for (auto _ : state) {
        if (!sprite.loadMemory(bytes.data(), bytes.size(), 555)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(sprite.frame(0));
    }
    const double perLoad = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() /
                           double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double reference = memcpyNs(bytes);
    state.counters["file_kb"] = double(bytes.size()) / 1024.0;
    state.counters["memcpy_us"] = reference / 1000.0;
    state.counters["x_memcpy"] = perLoad / reference;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

constexpr int kFramesPerMegabyte = 14;

void BM_LoadJpegSprite1MB(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = jpegFile(kFramesPerMegabyte, false);
    loadLoop(state, bytes);
    state.counters["frames"] = kFramesPerMegabyte;
}
BENCHMARK(BM_LoadJpegSprite1MB)->Unit(benchmark::kMillisecond);

void BM_LoadJpegFrame740x550(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = jpegFile(1, false);
    loadLoop(state, bytes);
}
BENCHMARK(BM_LoadJpegFrame740x550)->Unit(benchmark::kMillisecond);

void BM_LoadJpegFrame740x550Dithered(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = jpegFile(1, true);
    loadLoop(state, bytes);
}
BENCHMARK(BM_LoadJpegFrame740x550Dithered)->Unit(benchmark::kMillisecond);

// The reference for the frame above: libjpeg alone decoding the same stream
// to 32-bit rows, without our conversion or the sprite around it.
void BM_LibjpegDecodeOnly740x550(benchmark::State& state) {
    const std::vector<uint8_t> stream = encodeJpeg(740, 550, photo(740, 550, 1), 90);
    std::vector<uint8_t> row(740 * 4);
    for (auto _ : state) {
        jpeg_decompress_struct cinfo;
        jpeg_error_mgr err;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, stream.data(), static_cast<unsigned long>(stream.size()));
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_EXT_RGBX;
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&cinfo, rows, 1);
        }
        jpeg_abort_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(BM_LibjpegDecodeOnly740x550)->Unit(benchmark::kMillisecond);

void BM_LoadStoredFrames(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = storedFramesFile();
    loadLoop(state, bytes);
    state.counters["frames"] = 300;
}
BENCHMARK(BM_LoadStoredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zembla
