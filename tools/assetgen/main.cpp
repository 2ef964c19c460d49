// zembla-assetgen: writes every sprite, bitmap, sound, music and picture file
// of the program folder from a seed, and renders review sheets of them.
//
//   zembla-assetgen --out DIR [--seed N]
//   zembla-assetgen contact-sheet --in DIR --out SHEETDIR
//   zembla-assetgen icons --out DIR      the desktop icon, one PNG per size
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppIcon.h"
#include "AssetGenerator.h"
#include "ContactSheet.h"

namespace {

// Returns 2 for bad arguments, which keeps it apart from 1, used when a run fails.
int usage() {
    std::fprintf(stderr,
                 "usage:\n  zembla-assetgen --out DIR [--seed N] [--threads N]\n"
                 "  zembla-assetgen contact-sheet --in DIR --out SHEETDIR\n"
                 "  zembla-assetgen icons --out DIR\n");
    return 2;
}

// Searches from `from` for the first match of name and returns the word after it. A flag given
// last has no value and counts as absent.
const char* option(int argc, char** argv, int from, const char* name) {
    for (int i = from; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zembla::assets;
    // A subcommand is chosen only by argv[1]; anything else takes the generate path.
    if (argc >= 2 && std::strcmp(argv[1], "contact-sheet") == 0) {
        const char* in = option(argc, argv, 2, "--in");
        const char* out = option(argc, argv, 2, "--out");
        if (!in || !out) return usage();
        std::string error;
        if (!writeContactSheets(in, out, error)) {
            std::fprintf(stderr, "zembla-assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "icons") == 0) {
        const char* out = option(argc, argv, 2, "--out");
        if (!out) return usage();
        std::string error;
        if (!writeAppIcons(out, error)) {
            std::fprintf(stderr, "zembla-assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    // The search starts at argument 1, so --out may appear anywhere.
    const char* out = option(argc, argv, 1, "--out");
    if (!out) return usage();
    GeneratorOptions options;
    options.out = out;
    // A non-numeric seed parses as 0; leaving it out keeps the GeneratorOptions default.
    if (const char* seed = option(argc, argv, 1, "--seed")) options.seed = std::strtoull(seed, nullptr, 10);
    if (const char* threads = option(argc, argv, 1, "--threads"))
        options.threads = std::max(1, std::atoi(threads));
    auto start = std::chrono::steady_clock::now();
    std::string error;
    // The error text is printed only when run fails; success prints the elapsed time instead.
    if (!AssetGenerator(options).run(error)) {
        std::fprintf(stderr, "zembla-assetgen: %s\n", error.c_str());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("zembla-assetgen: wrote %s in %.1f s\n", out, seconds);
    return 0;
}
