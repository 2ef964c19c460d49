// An outbox that keeps every message the logic sends: to whom, its signal
// and its bytes, read back with the catalogue's reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "core/Outbox.h"
#include "net/MessageReader.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::test {

class RecordingOutbox final : public Outbox {
  public:
    struct Sent {
        int16_t serial;
        int16_t signal;
        std::vector<uint8_t> message;  // header and body, as built
        bool operator==(const Sent&) const = default;
    };

    bool deliver(int16_t serial, const uint8_t* message, int length) override {
        if (offline.count(serial)) return false;
        Sent s{serial, 0, std::vector<uint8_t>(message, message + length)};
        MessageReader reader;
        std::vector<uint8_t> copy = s.message;
        if (reader.attach(copy.data(), length, length)) s.signal = reader.signal();
        sent.push_back(std::move(s));
        return true;
    }

    // The messages of M's type sent to a serial, in order; a message that
    // does not read back fails the test through an empty field, never a crash.
    template <class M>
    std::vector<M> to(int16_t serial) const {
        std::vector<M> out;
        for (const Sent& s : sent) {
            if (s.serial != serial || s.signal != M::kSignal) continue;
            std::vector<uint8_t> copy = s.message;
            MessageReader reader;
            M m;
            if (reader.attach(copy.data(), static_cast<int>(copy.size()), static_cast<int>(copy.size())) &&
                readMessage(reader, m))
                out.push_back(m);
        }
        return out;
    }
    // The only message of M's type a serial got; false (and nothing read)
    // when he got none or more than one.
    template <class M>
    bool only(int16_t serial, M& m) const {
        std::vector<M> all = to<M>(serial);
        if (all.size() != 1) return false;
        m = all[0];
        return true;
    }
    // Who got messages of this signal, in order of sending.
    std::vector<int16_t> recipients(int16_t signal) const {
        std::vector<int16_t> out;
        for (const Sent& s : sent)
            if (s.signal == signal) out.push_back(s.serial);
        return out;
    }
    // The signals a serial got, in order.
    std::vector<int16_t> signalsTo(int16_t serial) const {
        std::vector<int16_t> out;
        for (const Sent& s : sent)
            if (s.serial == serial) out.push_back(s.signal);
        return out;
    }

    std::vector<Sent> sent;
    std::set<int16_t> offline;  // serials without a connection: deliver fails
};

}  // namespace zembla::test
