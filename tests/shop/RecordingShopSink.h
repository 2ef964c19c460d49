// A message sink that keeps each MSG_SHOP_NOTIFY the shop sends, as its item
// number, and the signal of anything else.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "net/MessageHeader.h"
#include "protocol/GameMessages.h"

namespace zembla::test {

struct RecordingShopSink final : MessageSink {
    std::vector<int32_t> notified;  // item numbers of MSG_SHOP_NOTIFY
    std::vector<int16_t> others;
    int connect(const std::string&, int) override { return 1; }
    void send(int, const uint8_t* bytes, int length) override {
        int16_t signal;
        std::memcpy(&signal, bytes + offsetof(MessageHeader, signal), sizeof signal);
        if (signal != MsgShopNotify::kSignal || length < int(kHeaderSize + 8)) {
            others.push_back(signal);
            return;
        }
        int32_t zero, number;
        std::memcpy(&zero, bytes + kHeaderSize, 4);
        std::memcpy(&number, bytes + kHeaderSize + 4, 4);
        notified.push_back(zero == 0 ? number : -1);
    }
    void close(int) override {}
    void drop(int) override {}
    std::string localAddress(int) const override { return {}; }
    int localPort(int) const override { return 0; }
    std::string hostAddress() const override { return {}; }
};

}  // namespace zembla::test
