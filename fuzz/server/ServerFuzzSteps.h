// How the server's fuzz target reads its input, shared with the writer of its
// seed inputs. The first byte sets up the world; every step after it is one
// of three kinds, chosen by its first byte:
//   0x00..0xBF  a message from user (op % users): [message index][length, 2
//               bytes little-endian][body]; the index picks from
//               clientMessages(), the body goes through the catalogue's reader
//   0xC0..0xEF  the clock moves: [b] b < 128: (b + 1) × 100 ms; else (b - 127) × 10 s
//   0xF0..0xFF  user (op & 15) % users drops his connection, or logs in again
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/MessageCatalogue.h"

namespace zembla::fuzz {

// Setup byte: bits 0-1 users - 2, bits 2-3 bots, bits 4-5 residents.
struct ServerFuzzSetup {
    int users = 2;
    int bots = 0;
    int residents = 0;

    static ServerFuzzSetup of(uint8_t b) { return {2 + (b & 3), (b >> 2) & 3, (b >> 4) & 3}; }
    uint8_t byte() const { return static_cast<uint8_t>((users - 2) | bots << 2 | residents << 4); }
};

inline constexpr uint8_t kMessageStepMax = 0xBF;
inline constexpr uint8_t kClockStep = 0xC0;
inline constexpr uint8_t kConnectionStep = 0xF0;

// The user id of the fuzzed user number `index` (0-based); he logs in with
// the cookie "id=" + this.
inline std::string fuzzUserId(int index) {
    return "fuzz" + std::to_string(index + 1);
}

// Every message a client may send to the server, in catalogue order.
inline const std::vector<const MessageInfo*>& clientMessages() {
    static const std::vector<const MessageInfo*> list = [] {
        std::vector<const MessageInfo*> out;
        for (const MessageInfo& m : messageCatalogue())
            if (m.direction != Direction::ToClient) out.push_back(&m);
        return out;
    }();
    return list;
}

// The step byte of a clock move of `ms` milliseconds (rounded to the steps
// it can say).
inline std::vector<uint8_t> clockStep(int ms) {
    if (ms <= 12800) return {kClockStep, static_cast<uint8_t>(std::max(ms / 100, 1) - 1)};
    return {kClockStep, static_cast<uint8_t>(127 + std::min(ms / 10000, 128))};
}

// A message step of user `index` with the body of m.
template <class M>
std::vector<uint8_t> messageStep(int index, const M& m) {
    BodyBuffer body;
    writeBody(m, body);
    const auto& list = clientMessages();
    uint8_t at = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->signal == M::kSignal) at = static_cast<uint8_t>(i);
    const size_t n = body.bytes().size();
    std::vector<uint8_t> step = {static_cast<uint8_t>(index), at, static_cast<uint8_t>(n & 0xff),
                                 static_cast<uint8_t>(n >> 8)};
    step.insert(step.end(), body.bytes().begin(), body.bytes().end());
    return step;
}

}  // namespace zembla::fuzz
