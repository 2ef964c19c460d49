// One TCP connection of the server: its socket, receive buffer and stream
// cutter, the sealer of what it sends, and a send queue for what the socket
// did not take at once. Which server it belongs to decides who handles its
// messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/MessageWriter.h"
#include "net/OutgoingSealer.h"
#include "net/StreamCutter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {

enum class PeerRole : uint8_t { Master, Game };

class Peer {
  public:
    // A peer whose queue grows past this is too slow to keep.
    static constexpr size_t kMaxQueued = 4 * 1024 * 1024;

    Peer(int id, int fd, PeerRole role, int server) : id_(id), fd_(fd), role_(role), server_(server) {}
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    int id() const { return id_; }
    int fd() const { return fd_; }
    PeerRole role() const { return role_; }
    int server() const { return server_; }  // game server 0 or 1; -1 for the master
    StreamCutter& cutter() { return cutter_; }

    // Builds, seals and queues a message; false (and the peer closes) when it
    // cannot be built or queued.
    template <class M>
    bool send(const M& m) {
        MessageWriter w;
        if (!buildMessage(m, w)) return false;
        return sendBuilt(w.data(), w.length());
    }
    bool sendBuilt(const uint8_t* message, int length);
    // Writes what the socket takes now; false when the connection failed.
    bool flush();
    bool wantsWrite() const { return sent_ < queue_.size(); }

    bool closed() const { return closed_; }
    void close(const char* why);
    const std::string& closeReason() const { return closeReason_; }
    // Close once everything queued has been written (a refusal, a redirect).
    void closeAfterFlush() { closeAfterFlush_ = true; }
    bool closingAfterFlush() const { return closeAfterFlush_; }

    // The online user this connection carries (serial), 0 when none.
    int16_t serial = 0;

  private:
    int id_;
    int fd_;
    PeerRole role_;
    int server_;
    StreamCutter cutter_;
    OutgoingSealer sealer_;
    std::vector<uint8_t> queue_;
    size_t sent_ = 0;
    bool closed_ = false;
    bool closeAfterFlush_ = false;
    std::string closeReason_;
};

}  // namespace zembla
