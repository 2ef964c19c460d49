// The socket table's sink with a note of everything handed to it: each
// connection opened, each message sent (its plain bytes, before the
// connection seals them) and each slot closed. Everything still goes to the
// real connections.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/MessageSend.h"
#include "net/MessageHeader.h"

namespace zembla::e2e {

class RecordingSink final : public MessageSink {
  public:
    struct Connect {
        std::string host;
        int port;
        int slot;
    };
    struct Sent {
        int slot;
        int signal;
        std::vector<uint8_t> bytes;  // header first, plain
    };

    explicit RecordingSink(MessageSink& inner) : inner_(inner) {}

    // Called after each connect and each send (the benchmark takes its times here).
    std::function<void(int port)> onConnect;
    std::function<void(int signal)> onSend;

    int connect(const std::string& host, int port) override {
        const int slot = inner_.connect(host, port);
        connects.push_back({host, port, slot});
        if (onConnect) onConnect(port);
        return slot;
    }
    void send(int slot, const uint8_t* bytes, int length) override {
        MessageHeader h{};
        if (length >= int(sizeof h)) std::memcpy(&h, bytes, sizeof h);
        sent.push_back({slot, h.signal, std::vector<uint8_t>(bytes, bytes + length)});
        inner_.send(slot, bytes, length);
        if (onSend) onSend(h.signal);
    }
    void close(int slot) override {
        closed.push_back(slot);
        inner_.close(slot);
    }
    void drop(int slot) override {
        dropped.push_back(slot);
        inner_.drop(slot);
    }
    std::string localAddress(int slot) const override { return inner_.localAddress(slot); }
    int localPort(int slot) const override { return inner_.localPort(slot); }
    std::string hostAddress() const override { return inner_.hostAddress(); }

    int count(int signal) const {
        int n = 0;
        for (const Sent& s : sent) n += s.signal == signal;
        return n;
    }
    // The last message sent with `signal`, or null.
    const Sent* last(int signal) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->signal == signal) return &*it;
        return nullptr;
    }

    std::vector<Connect> connects;
    std::vector<Sent> sent;
    std::vector<int> closed;
    std::vector<int> dropped;

  private:
    MessageSink& inner_;
};

}  // namespace zembla::e2e
