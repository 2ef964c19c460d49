/*
 * Raw reads and writes on file descriptors that retry on EINTR, lowercase hex conversion, and
 * scanning for integer options and positional arguments. Commands read stdin with readAll, write
 * stdout with writeAll, and report through fail. option and positional scan whatever argv they
 * get, so callers pass only the arguments after the command name.
 */
#include "WireIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zembla::wire {

// Reads until end of file. An error other than EINTR also ends the loop and returns what was read
// so far, without reporting it.
std::vector<uint8_t> readAll(int fd) {
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// Loops over partial writes. Returns false on a zero or failed write, with any bytes already sent
// left in place.
bool writeAll(int fd, const uint8_t* bytes, size_t n) {
    while (n > 0) {
        ssize_t written = write(fd, bytes, n);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        n -= static_cast<size_t>(written);
    }
    return true;
}

// Each byte becomes two lowercase digits, high nibble first, so {0x0A, 0xFF} gives "0aff".
std::string toHex(const uint8_t* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string text(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 0xF];
    }
    return text;
}

namespace {
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// An odd length or any non-hex digit gives nullopt, and upper and lower case are both accepted.
// For example, "A0" gives {0xA0}, and an empty string gives an empty vector.
std::optional<std::vector<uint8_t>> fromHex(const std::string& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes(text.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) {
        int high = digitValue(text[2 * i]);
        int low = digitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

// Only the first occurrence of name counts. A name in last place counts as absent. Base 0 accepts
// "0x10" as 16. An out-of-range value sets errno and gives nullopt, as does trailing text.
std::optional<long long> option(int argc, char** argv, const char* name) {
    for (int i = 0; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0) {
            char* end = nullptr;
            errno = 0;
            long long value = std::strtoll(argv[i + 1], &end, 0);
            if (errno != 0 || end == argv[i + 1] || *end != '\0') return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> positional(int argc, char** argv) {
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        // Any argument of "--" plus at least one character is taken as an option, and the argument
        // after it is skipped as its value. A lone "--" or "-5" stays positional.
        if (std::strncmp(argv[i], "--", 2) == 0 && argv[i][2] != '\0') {
            ++i;  // skip the option's value
            continue;
        }
        rest.emplace_back(argv[i]);
    }
    return rest;
}

int fail(const char* message) {
    std::fprintf(stderr, "zembla-wire: %s\n", message);
    return 1;
}

}  // namespace zembla::wire
