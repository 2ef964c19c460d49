/*
 * Builds, at compile time, one table entry per message type in AllMessages, holding its signal,
 * name, direction and two functions instantiated from that type's fields list. fieldsToJson reads
 * a body into a fresh message and prints it, and rebuild reads it and writes it again into a
 * BodyBuffer. A static check rejects duplicate signals. findMessage searches the table in order,
 * and describeMessage combines the lookup and the printing into one JSON object.
 */
#include "protocol/MessageCatalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace zembla {

namespace {

template <class M>
int fieldsToJson(const uint8_t* body, int length, std::string& out) {
    BodyCursor cursor(body, length);
    M m;
    // A short body returns -1 before anything is written to out.
    if (!readBody(cursor, m)) return -1;
    JsonPrinter p(out);
    p.beginObject(nullptr);
    m.fields(p);
    p.endObject();
    // Bytes the fields left untaken: a 12-byte body read by a message with 8 bytes of fields
    // returns 4.
    return cursor.remaining();
}

template <class M>
bool rebuild(const uint8_t* body, int length, BodyBuffer& out) {
    BodyCursor cursor(body, length);
    M m;
    return readBody(cursor, m) && writeBody(m, out);
}

template <class M>
constexpr MessageInfo infoOf() {
    return {M::kSignal, M::kName, M::kDirection, &fieldsToJson<M>, &rebuild<M>};
}

template <class... Ms>
constexpr auto makeTable(MessageList<Ms...>) {
    return std::array<MessageInfo, sizeof...(Ms)>{infoOf<Ms>()...};
}

constexpr auto kTable = makeTable(AllMessages{});

// Compares every pair, so it runs during compilation through the static_assert below.
constexpr bool signalsUnique() {
    for (size_t i = 0; i < kTable.size(); ++i)
        for (size_t j = i + 1; j < kTable.size(); ++j)
            if (kTable[i].signal == kTable[j].signal) return false;
    return true;
}
static_assert(signalsUnique(), "one message per signal");

}  // namespace

uint8_t* BodyBuffer::append(const void* bytes, int n) {
    // Zero or negative lengths and null pointers append nothing and return null.
    if (n <= 0 || !bytes) return nullptr;
    size_t at = bytes_.size();
    bytes_.resize(at + static_cast<size_t>(n));
    std::memcpy(bytes_.data() + at, bytes, static_cast<size_t>(n));
    return bytes_.data() + at;
}

std::span<const MessageInfo> messageCatalogue() {
    return kTable;
}

const MessageInfo* findMessage(int16_t signal) {
    for (const MessageInfo& m : kTable)
        if (m.signal == signal) return &m;
    return nullptr;
}

void describeMessage(int16_t signal, const uint8_t* body, int length, std::string& out) {
    JsonPrinter p(out);
    p.beginObject(nullptr);
    p.i32("signal", signal);
    const MessageInfo* info = findMessage(signal);
    if (!info) {
        p.i32("length", length);
        p.string("drop", "unknown signal");
        p.endObject();
        return;
    }
    p.string("name", info->name);
    p.string("direction", directionName(info->direction));
    p.i32("length", length);
    std::string fields;
    // Fields go to their own string first, so a failed read adds only the drop reason to the outer
    // object.
    int trailing = info->fieldsToJson(body, length, fields);
    if (trailing < 0) {
        p.string("drop", "body does not fit");
    } else {
        p.json("fields", fields);
        if (trailing > 0) p.i32("trailing", trailing);
    }
    p.endObject();
}

}  // namespace zembla
