// What must hold between any two messages the server handles, whatever its
// clients sent: every user in at most one room, and in it only where the room
// seats him; every room with a seated master, a player count that agrees with
// its seats and a size it allows; matches and banish votes only of rooms that
// exist, with the people they name still there; channel members that are
// online; nothing sent to a user who has gone; no negative game money.
#pragma once

#include <string>

#include "core/AccountRepository.h"
#include "core/ServerContext.h"

namespace zembla::fuzz {

class ServerInvariants {
  public:
    ServerInvariants(const ServerContext& ctx, AccountRepository& store) : ctx_(ctx), store_(store) {}

    // The first broken invariant, or empty when all hold. With the store,
    // the accounts of the online users are read too.
    std::string broken(bool withStore) const;

  private:
    std::string users() const;
    std::string rooms() const;
    std::string room(const Room& r) const;
    std::string matches() const;
    std::string votes() const;
    std::string channels() const;
    std::string money() const;

    const ServerContext& ctx_;
    AccountRepository& store_;
};

}  // namespace zembla::fuzz
