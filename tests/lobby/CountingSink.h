// CountingSink: a message sink that keeps only the signal of each message the
// lobby sends, for tests that ask which requests went out and in what order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "net/MessageHeader.h"

namespace zembla::testkit {

struct CountingSink final : MessageSink {
    std::vector<int16_t> signals;
    int connect(const std::string&, int) override { return 1; }
    void send(int, const uint8_t* bytes, int) override {
        int16_t s;
        std::memcpy(&s, bytes + offsetof(MessageHeader, signal), sizeof s);
        signals.push_back(s);
    }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

}  // namespace zembla::testkit
