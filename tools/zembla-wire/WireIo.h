// Input, output and argument helpers shared by the zembla-wire commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zembla::wire {

std::vector<uint8_t> readAll(int fd);
bool writeAll(int fd, const uint8_t* bytes, size_t n);
std::string toHex(const uint8_t* bytes, size_t n);
std::optional<std::vector<uint8_t>> fromHex(const std::string& text);
// The integer after `--name` in the arguments, if present and well formed.
std::optional<long long> option(int argc, char** argv, const char* name);
// Arguments that are neither options nor option values.
std::vector<std::string> positional(int argc, char** argv);
int fail(const char* message);

}  // namespace zembla::wire
