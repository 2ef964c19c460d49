// The start-up queue as the client loads it: all 51 generated sprite files
// through xSprite::load(555), against reading the same bytes from the page
// cache; and one generated picture file (two 740 x 272 JPEG frames).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "AssetGenerator.h"
#include "Manifest.h"
#include "PictureSet.h"
#include "SpriteBuilder.h"
#include "gfx/xSprite.h"

namespace {

namespace fs = std::filesystem;
using namespace zembla;
using namespace zembla::assets;

// Temporary folder holding the generated assets; it is built once, and everything in it is deleted
// when the static instance is destroyed at exit.
struct Folder {
    std::string path;
    Folder() {
        // The process id in the name keeps two runs at once from writing into, or deleting, each
        // other's folder.
        path = (fs::temp_directory_path() / ("zembla-assets-bench-" + std::to_string(getpid()))).string();
        // One message string is shared by every write below, and nothing here reads it.
        std::string error;
        // Only manifest entries marked startup are written, each under data/ with its manifest
        // file name.
        for (const SpriteSpec& s : spriteManifest())
            if (s.startup) writeWholeFile(path + "/data/" + s.file, buildSprite(s, 1), error);
        // The single picture file under pic/ is the one BM_LoadPicture loads.
        writeWholeFile(path + "/pic/h0000001.spr", encodePictureSprite(makePicture('h', 1, 1)), error);
    }
    ~Folder() {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing out of the
        // destructor.
        fs::remove_all(path, ec);
    }
};

const Folder& folder() {
    // A function-local static, so the files are written on the first benchmark's first call rather
    // than at program start, and only once for all three benchmarks.
    static Folder f;
    return f;
}

void BM_LoadStartupQueue(benchmark::State& state) {
    const std::string dir = folder().path + "/data/";
    std::vector<std::string> queue = startupQueue();
    // One xSprite per queue entry, kept across iterations: from the second iteration on, each load
    // goes into an xSprite that already holds that file.
    std::vector<xSprite> sprites(queue.size());
    for (auto _ : state) {
        for (size_t i = 0; i < queue.size(); ++i)
            benchmark::DoNotOptimize(sprites[i].load(dir + queue[i], 555));
    }
    // Items are sprite files: iterations times queue length, so 51 files per iteration.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(queue.size()));
}
BENCHMARK(BM_LoadStartupQueue)->Unit(benchmark::kMillisecond);

// Reference: the same files read whole into memory.
void BM_ReadStartupQueueBytes(benchmark::State& state) {
    const std::string dir = folder().path + "/data/";
    std::vector<std::string> queue = startupQueue();
    size_t bytes = 0;
    for (auto _ : state) {
        // Reset every round so that bytes ends as the total of one pass, which the byte count
        // below multiplies by the iteration count.
        bytes = 0;
        for (const std::string& f : queue) {
            FILE* in = std::fopen((dir + f).c_str(), "rb");
            // A file that cannot be opened is skipped and adds nothing to bytes.
            if (!in) continue;
            std::fseek(in, 0, SEEK_END);
            // The size comes from seeking to the end, and the buffer is allocated fresh for every
            // file.
            std::vector<char> all(size_t(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            bytes += std::fread(all.data(), 1, all.size(), in);
            std::fclose(in);
            benchmark::DoNotOptimize(all.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ReadStartupQueueBytes)->Unit(benchmark::kMillisecond);

void BM_LoadPicture(benchmark::State& state) {
    const std::string file = folder().path + "/pic/h0000001.spr";
    xSprite s;
    // The same xSprite is reloaded from the file on every iteration.
    for (auto _ : state) benchmark::DoNotOptimize(s.load(file, 555));
}
BENCHMARK(BM_LoadPicture)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
