// The filter module: the first half of the input is a word list, the second
// a chat text. The filtered text fits its destination, never grows and is
// the source itself when the filter is off.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BadFilterDLL.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string list = "ZBCD 1\n" + std::string(reinterpret_cast<const char*>(data), size / 2);
    std::string text(reinterpret_cast<const char*>(data) + size / 2, size - size / 2);
    text = text.substr(0, strnlen(text.c_str(), text.size()));

    char path[] = "/tmp/chat-filter-fuzz-XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return 0;
    bool written = write(fd, list.data(), list.size()) == ssize_t(list.size());
    close(fd);
    int ok = written ? InitBadChatMan(path) : 0;
    unlink(path);
    if (!ok) return 0;

    char out[64];
    int replaced = IsBadToRep(text.c_str(), out, sizeof out, '*');
    if (replaced < 0 || std::strlen(out) >= sizeof out || std::strlen(out) > text.size()) std::abort();
    if (replaced > 0 && !IsBad(text.c_str())) std::abort();
    SetLevel(0);
    std::string big(text.size() + 1, '\0');
    if (IsBadToRep(text.c_str(), big.data(), int(big.size()), '*') != 0 ||
        std::strcmp(big.c_str(), text.c_str()) != 0)
        std::abort();
    return 0;
}
