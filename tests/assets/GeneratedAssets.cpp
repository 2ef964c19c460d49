/*
 * Produces generator output for the asset tests under one temporary root per process. root()
 * creates a folder named after the process id on its first call, and its static destructor removes
 * it with all of its contents when the process exits. generateInto runs the generator with a
 * chosen seed into a named subfolder, and generatedFolder caches a seed-1 run in run1. findPath
 * resolves a relative path one component at a time, ignoring case.
 */
#include "GeneratedAssets.h"

#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "AssetGenerator.h"

namespace zembla::assets::test {

namespace fs = std::filesystem;

namespace {

struct TempRoot {
    std::string path;
    TempRoot() {
        path = (fs::temp_directory_path() / ("zembla-assets-" + std::to_string(getpid()))).string();
        fs::create_directories(path);
    }
    ~TempRoot() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing during static destruction.
        fs::remove_all(path, ec);
    }
};

TempRoot& root() {
    static TempRoot r;
    return r;
}

}  // namespace

std::string generateInto(const std::string& name, uint64_t seed) {
    GeneratorOptions options;
    options.out = root().path + "/" + name;
    options.seed = seed;
    std::string error;
    // The generator's error text is dropped; callers only see an empty path.
    if (!AssetGenerator(options).run(error)) return {};
    return options.out;
}

const std::string& generatedFolder() {
    // The run happens once per process; if it fails, every caller gets the cached empty string.
    static const std::string folder = generateInto("run1", 1);
    return folder;
}

std::string findPath(const std::string& base, const std::string& relative) {
    fs::path at = base;
    std::stringstream parts(relative);
    std::string part;
    while (std::getline(parts, part, '/')) {
        bool found = false;
        std::error_code ec;
        // With error_code, a missing folder yields no entries, so found stays false and the result
        // is empty; the first entry matching without regard to case wins.
        for (const auto& e : fs::directory_iterator(at, ec)) {
            if (strcasecmp(e.path().filename().c_str(), part.c_str()) == 0) {
                at = e.path();
                found = true;
                break;
            }
        }
        if (!found) return {};
    }
    return at.string();
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace zembla::assets::test
