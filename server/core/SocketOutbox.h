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

  private:
    const UserDirectory& users_;
    PeerTable& peers_;
};

}  // namespace zembla
