// One side of a server written by the test: a loopback listener on a free
// port that takes one connection and speaks the protocol on it — messages
// built from the catalogue and sealed as a server seals them, the incoming
// stream cut as the client cuts it. Non-blocking: poll() accepts and reads
// whatever has arrived, so it runs on the client's own thread between
// rounds of its loop (the message pools are not shared across threads).
#pragma once

#include <cstdint>
#include <deque>

#include "net/MessageWriter.h"
#include "net/OutgoingSealer.h"
#include "net/StreamCutter.h"
#include "protocol/MessageCatalogue.h"
#include "testkit/TestConnection.h"

namespace zembla::e2e {

class ScriptedServerSocket {
  public:
    ScriptedServerSocket();
    ~ScriptedServerSocket();
    ScriptedServerSocket(const ScriptedServerSocket&) = delete;
    ScriptedServerSocket& operator=(const ScriptedServerSocket&) = delete;

    uint16_t port() const { return port_; }
    bool listening() const { return listener_ >= 0; }
    bool connected() const { return peer_ >= 0; }
    bool peerClosed() const { return peerClosed_; }

    // Accepts the connection when it comes, then reads and cuts what arrived.
    void poll();

    template <class M>
    bool send(const M& m) {
        MessageWriter w;
        return buildMessage(m, w) && sendPlain(w.data(), w.length());
    }
    // How many messages of `signal` have come in.
    int received(int16_t signal) const;
    // Reads the last message of M's signal; false when none came.
    template <class M>
    bool last(M& m) {
        for (auto it = incoming_.rbegin(); it != incoming_.rend(); ++it)
            if (it->signal() == M::kSignal) return it->read(m);
        return false;
    }

  private:
    bool sendPlain(const uint8_t* message, int length);

    int listener_ = -1;
    int peer_ = -1;
    uint16_t port_ = 0;
    bool peerClosed_ = false;
    OutgoingSealer sealer_;
    StreamCutter cutter_;
    std::deque<testkit::Incoming> incoming_;
};

}  // namespace zembla::e2e
