// What every message of the catalogue declares: its signal, its MSG_ name and
// the way it travels. A message type derives from MessageDef and lists its
// body with `template <class V> void fields(V& v)`, visiting the fields in
// wire order; the same list builds, reads and prints the message.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla {

enum class Direction : uint8_t {
    ToServer,  // client to server
    ToClient,  // server to client
    Both,      // relayed by the server between clients
};

inline constexpr const char* directionName(Direction d) {
    switch (d) {
        case Direction::ToServer:
            return "C->S";
        case Direction::ToClient:
            return "S->C";
        case Direction::Both:
            return "both";
    }
    return "?";
}

// A string literal usable as a template argument.
template <size_t N>
struct MessageName {
    constexpr MessageName(const char (&s)[N]) {  // NOLINT: implicit from literals
        for (size_t i = 0; i < N; ++i) value[i] = s[i];
    }
    char value[N];
};

template <int16_t Signal, MessageName Name, Direction Dir>
struct MessageDef {
    static constexpr int16_t kSignal = Signal;
    static constexpr const char* kName = Name.value;
    static constexpr Direction kDirection = Dir;
};

}  // namespace zembla
