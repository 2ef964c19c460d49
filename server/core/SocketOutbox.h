// SocketOutbox: the server's outbox. Finds the connection of a user and
// seals the built message for it; a user without a connection (during a
// channel move) is skipped.
#pragma once

#include "core/Outbox.h"
#include "core/UserDirectory.h"

namespace zembla {

class PeerTable;

class SocketOutbox final : public Outbox {
  public:
    SocketOutbox(const UserDirectory& users, PeerTable& peers) : users_(users), peers_(peers) {}

    bool deliver(int16_t serial, const uint8_t* message, int length) override;
    // Messages addressed to a serial the directory does not hold: the logic
    // kept a user who has gone. Checked by the server's fuzz target.
    int toUnknownUsers() const { return toUnknownUsers_; }

  private:
    int toUnknownUsers_ = 0;
    const UserDirectory& users_;
    PeerTable& peers_;
};

}  // namespace zembla
