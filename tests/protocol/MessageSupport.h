// Whole plain messages for the protocol tests: built through MessageWriter,
// read through MessageReader (state 1 needs no scrambling).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "net/MessageHeader.h"
#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "protocol/JsonPrinter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::test {

// The body of m as MessageWriter builds it; the header is checked on the way.
template <class M>
std::vector<uint8_t> builtBody(const M& m) {
    MessageWriter w;
    if (!buildMessage(m, w)) {
        ADD_FAILURE() << M::kName << " could not be built";
        return {};
    }
    MessageHeader h;
    std::memcpy(&h, w.data(), sizeof h);
    EXPECT_EQ(h.tag[0], 'Q');
    EXPECT_EQ(h.tag[1], 'X');
    EXPECT_EQ(h.signal, M::kSignal);
    EXPECT_EQ(h.state, kStatePlain);
    EXPECT_EQ(h.compression, 0);
    EXPECT_EQ(h.bodyLength, w.length() - static_cast<int>(kHeaderSize));
    return std::vector<uint8_t>(w.data() + kHeaderSize, w.data() + w.length());
}

// A received plain message. It owns the bytes, which the lists and cookies
// of a message read from it point into.
class Received {
  public:
    Received(int16_t signal, const std::vector<uint8_t>& body) {
        MessageHeader h{};
        h.tag[0] = 'Q';
        h.tag[1] = 'X';
        h.signal = signal;
        h.bodyLength = static_cast<int32_t>(body.size());
        h.state = kStatePlain;
        bytes_.assign(sizeof h + body.size(), 0);
        std::memcpy(bytes_.data(), &h, sizeof h);
        if (!body.empty()) std::memcpy(bytes_.data() + sizeof h, body.data(), body.size());
    }
    Received(const Received&) = delete;
    Received& operator=(const Received&) = delete;

    template <class M>
    bool read(M& m) {
        int n = static_cast<int>(bytes_.size());
        if (!reader_.attach(bytes_.data(), n, n)) return false;
        return readMessage(reader_, m);
    }
    int remaining() const { return reader_.remaining(); }

  private:
    std::vector<uint8_t> bytes_;
    MessageReader reader_;
};

template <class M>
std::string jsonOf(M& m) {
    std::string out;
    JsonPrinter p(out);
    p.beginObject(nullptr);
    m.fields(p);
    p.endObject();
    return out;
}

}  // namespace zembla::test
