// How fast one user may talk: his lobby lines, room lines and whispers
// together keep the chat rate rule the client's flood guard keeps
// (ChatRateRule, with the receiver's delivery margin), so a line the client
// lets through is never dropped here. A line over the limit is dropped; the
// sender is told once per ban, so a flooding client cannot make the server
// flood him back.
#pragma once

#include <cstdint>

#include "core/ServerClock.h"
#include "model/chat/ChatRateRule.h"

namespace zembla {

class ChatRateLimit {
  public:
    // Whether a line at `now` keeps to the limit; changes nothing.
    bool allows(SteadyTime now) const { return rule_.allows(msOf(now)); }
    // Counts a line that was sent.
    void record(SteadyTime now);
    // Whether the sender should hear about a dropped line (the first of a ban).
    bool shouldWarn() const { return !warned_; }
    void markWarned() { warned_ = true; }

  private:
    static uint32_t msOf(SteadyTime t);

    ChatRateRule rule_ = ChatRateRule::forReceiver();
    bool warned_ = false;
};

}  // namespace zembla
