// A scripted client connection for the tests, the benchmark and the fuzzing
// client: its own small blocking TCP code, messages built with the catalogue
// and sealed as the client seals them, the byte stream cut by the client's
// stream cutter.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "net/MessageReader.h"
#include "net/MessageWriter.h"
#include "net/OutgoingSealer.h"
#include "net/StreamCutter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla::testkit {

// One received message, kept whole so that lists read from it stay valid.
class Incoming {
  public:
    Incoming(int16_t signal, const uint8_t* data, int length, int capacity);
    int16_t signal() const { return signal_; }
    // Reads the message as M; false when the signal differs or it does not fit.
    template <class M>
    bool read(M& m) {
        int length = length_;
        if (!reader_.attach(bytes_.data(), length, static_cast<int>(bytes_.size()))) return false;
        return readMessage(reader_, m);
    }

  private:
    int16_t signal_;
    int length_;
    std::vector<uint8_t> bytes_;
    MessageReader reader_;
};

class TestConnection {
  public:
    TestConnection() = default;
    ~TestConnection() { close(); }
    TestConnection(const TestConnection&) = delete;
    TestConnection& operator=(const TestConnection&) = delete;

    bool connect(uint16_t port, const char* host = "127.0.0.1");
    void close();
    bool isOpen() const { return fd_ >= 0; }

    template <class M>
    bool send(const M& m) {
        MessageWriter w;
        return buildMessage(m, w) && sendPlain(w.data(), w.length());
    }
    // Seals a plain message (header first) and sends it.
    bool sendPlain(const uint8_t* message, int length);
    bool sendRaw(const void* bytes, size_t n);

    // The next message, waiting up to timeoutMs; empty on timeout or close.
    std::optional<Incoming> next(int timeoutMs = 3000);
    // Skips messages until one of M's signal arrives and reads it.
    template <class M>
    std::optional<Incoming> waitFor(M& m, int timeoutMs = 3000) {
        for (;;) {
            std::optional<Incoming> in = next(timeoutMs);
            if (!in) return std::nullopt;
            if (in->signal() == M::kSignal) {
                if (!in->read(m)) return std::nullopt;
                return in;
            }
        }
    }
    // True when the server closes the connection within timeoutMs
    // (messages before the close are dropped).
    bool waitClosed(int timeoutMs = 3000);
    // True when nothing with `signal` arrives within timeoutMs.
    bool quietFor(int16_t signal, int timeoutMs);

  private:
    bool fill(int timeoutMs);

    int fd_ = -1;
    bool peerClosed_ = false;
    OutgoingSealer sealer_;
    StreamCutter cutter_;
    std::deque<Incoming> queue_;
};

}  // namespace zembla::testkit
