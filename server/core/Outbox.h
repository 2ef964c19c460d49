// Outbox: where the game logic puts what it sends. The logic names users by
// serial (one, a list such as a room's seats or a channel's members, or
// everyone); a message is built once and handed to each recipient as bytes.
// The server's SocketOutbox finds each user's connection and seals the bytes
// for it; tests record them and read them back with the catalogue.
#pragma once

#include <cstdint>
#include <span>

#include "net/MessageWriter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

class Outbox {
  public:
    virtual ~Outbox() = default;

    // One built message (header and body, not sealed) for the user with this
    // serial; false when he has no connection or it failed.
    virtual bool deliver(int16_t serial, const uint8_t* message, int length) = 0;

    template <class M>
    bool toUser(int16_t serial, const M& m) {
        MessageWriter w;
        return buildMessage(m, w) && deliver(serial, w.data(), w.length());
    }

    // To every serial of the list (0 = a free seat) for which keep(serial)
    // holds; how many took it.
    template <class M, class Keep>
    int toEach(std::span<const int16_t> serials, const M& m, Keep keep) {
        MessageWriter w;
        if (!buildMessage(m, w)) return 0;
        int reached = 0;
        for (int16_t serial : serials)
            if (serial != 0 && keep(serial) && deliver(serial, w.data(), w.length())) ++reached;
        return reached;
    }

    template <class M>
    int toEach(std::span<const int16_t> serials, const M& m, int16_t except = 0) {
        return toEach(serials, m, [except](int16_t s) { return s != except; });
    }
};

}  // namespace zembla
