// GeneratedAssets: one generator run per test process, into a temporary
// folder that is removed at exit; and the client's way of finding a file
// whose path is written with another case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets::test {

// The program folder written by the generator with seed 1 (made on first use).
const std::string& generatedFolder();
// Runs the generator into a fresh temporary folder; empty on failure.
std::string generateInto(const std::string& name, uint64_t seed);

// Resolves each component of a relative path case-insensitively under root;
// empty when a component is missing.
std::string findPath(const std::string& root, const std::string& relative);
std::vector<uint8_t> readFile(const std::string& path);

}  // namespace zembla::assets::test
