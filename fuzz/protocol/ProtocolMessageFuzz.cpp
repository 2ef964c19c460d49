// Reads arbitrary bytes as the body of a message of the catalogue (the first
// two input bytes choose which), then checks that what was read builds again
// and that building is stable: what was built reads whole and builds to the
// same bytes. (The first build may differ from the input: a full char[n] field
// is sent back as n-1 bytes, long counted texts are cut, invalid bytes become '?'.)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "protocol/MessageCatalogue.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zembla;
    if (size < 2) return 0;
    uint16_t pick;
    std::memcpy(&pick, data, sizeof pick);
    const uint8_t* body = data + 2;
    int length = static_cast<int>(size - 2);

    std::span<const MessageInfo> catalogue = messageCatalogue();
    const MessageInfo& info = catalogue[pick % catalogue.size()];

    std::string json;
    int trailing = info.fieldsToJson(body, length, json);
    BodyBuffer first;
    bool read = info.rebuild(body, length, first);
    check(read == (trailing >= 0));

    // Unknown signals and every drop path of the description.
    std::string line;
    describeMessage(static_cast<int16_t>(pick), body, length, line);
    check(!line.empty());
    if (!read) return 0;

    // Built again, the message is never longer than the bytes it was read from.
    const std::vector<uint8_t>& once = first.bytes();
    check(once.size() <= static_cast<size_t>(length - trailing));
    BodyBuffer second;
    check(info.rebuild(once.data(), static_cast<int>(once.size()), second));
    check(second.bytes() == once);

    // What was built is read whole: no bytes are left after the fields.
    std::string again;
    check(info.fieldsToJson(once.data(), static_cast<int>(once.size()), again) == 0);
    return 0;
}
