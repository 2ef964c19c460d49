/*
 * Wraps the filter module loaded at run time. Each call looks its function up by name in library_,
 * and a missing symbol turns the call into a no-op with a neutral result. Before a text reaches
 * the module, cp949Prefix cuts it to whole UTF-8 characters within the code page 949 byte limit
 * and the local buffer's size. The prefix is then copied with a terminating NUL.
 */
#include "app/ChatFilter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "badfilter/BadFilterDLL.h"

namespace zembla {

namespace {

// Reached through the addresses the module gives, never linked.
using InitFn = decltype(&InitBadChatMan);
using SetLevelFn = decltype(&SetLevel);
using IsBadFn = decltype(&IsBad);
using ReplaceFn = decltype(&IsBadToRep);

// Bytes of the UTF-8 character at text; a byte that starts none counts alone.
size_t utf8Step(std::string_view text, size_t at) {
    uint8_t lead = uint8_t(text[at]);
    // Lead bytes of 0xF0 and up start four bytes, 0xE0 three and 0xC0 two; a stray continuation
    // byte counts as one.
    size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text, or one with a byte that is not of the form
    // 10xxxxxx, counts as a single byte.
    if (at + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((uint8_t(text[at + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string ChatFilter::defaultFolder() {
    const char* common = std::getenv("QVENV_CommonPath");
    if (!common || !*common) return {};
    std::string folder = common;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/Module";
}

bool ChatFilter::load(const std::string& folder) {
    initialised_ = false;
    if (!library_.open(folder + "/" + kModuleFile)) return false;
    auto init = reinterpret_cast<InitFn>(library_.symbol("InitBadChatMan"));
    std::string list = folder + "/" + kWordListFile;
    // A missing InitBadChatMan or a failed init still returns true, with initialised_ left false.
    initialised_ = init && init(list.c_str()) != 0;
    return true;
}

bool ChatFilter::setLevel(int level) {
    auto fn = reinterpret_cast<SetLevelFn>(library_.symbol("SetLevel"));
    if (!fn) return false;
    fn(level);
    return true;
}

size_t ChatFilter::cp949Prefix(std::string_view text, size_t limit, size_t maxBytes) {
    size_t bytes = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t step = utf8Step(text, at);
        uint8_t encoded[2];
        size_t width = step == 1 ? 1 : Cp949::fromUtf8(text.substr(at, step), encoded, sizeof encoded);
        if (width == 0) width = 1;  // becomes '?' on the wire
        // Stops before the character that would pass either limit: with limit 4 and three
        // characters of two code page 949 bytes each, the third is left out.
        if (bytes + width > limit || at + step > maxBytes) break;
        bytes += width;
        at += step;
    }
    return at;
}

bool ChatFilter::isBad(std::string_view text) const {
    auto fn = reinterpret_cast<IsBadFn>(library_.symbol("IsBad"));
    if (!fn) return false;
    char buffer[kDestinationSize];
    // The default maxBytes keeps n at most kDestinationSize - 1, so the NUL still fits the buffer.
    size_t n = cp949Prefix(text, kLimit);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return fn(buffer) != 0;
}

int ChatFilter::filterChat(std::string_view source, char* destination, size_t destinationSize, size_t limit,
                           char replacement) const {
    auto fn = reinterpret_cast<ReplaceFn>(library_.symbol("IsBadToRep"));
    if (!fn || !destination || destinationSize == 0) return 0;
    char prefix[kDestinationSize];
    size_t n = cp949Prefix(source, std::min(limit, kLimit));
    std::memcpy(prefix, source.data(), n);
    prefix[n] = '\0';
    // The module takes an int size, so the size is clamped to INT32_MAX.
    int size = int(std::min<size_t>(destinationSize, size_t(INT32_MAX)));
    return fn(prefix, destination, size, uint8_t(replacement)) >= 0 ? 1 : 0;
}

}  // namespace zembla
