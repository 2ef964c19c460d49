// Two runs with one seed write byte-identical folders; another seed changes the art.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "GeneratedAssets.h"

namespace zembla::assets::test {
namespace {

namespace fs = std::filesystem;

// Maps each regular file's path, relative to root, to its bytes; std::map orders entries by name,
// so the comparison does not depend on directory iteration order.
std::map<std::string, std::vector<uint8_t>> tree(const std::string& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readFile(e.path().string());
    return files;
}

TEST(Determinism, TwoRunsWithOneSeedAreByteIdentical) {
    // Same seed 1 as generatedFolder, but written into run2 instead of run1.
    std::string second = generateInto("run2", 1);
    ASSERT_FALSE(second.empty());
    auto a = tree(generatedFolder()), b = tree(second);
    // Equal counts plus every name of a found in b means neither run has files the other lacks.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name;
    }
}

}  // namespace
}  // namespace zembla::assets::test
