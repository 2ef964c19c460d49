// FloodGuard: blocks chatting for two minutes after a flood. One guard serves
// both chat input lines for the whole run, so a ban survives screen changes.
// A ban starts with the line that makes four identical lines in a row, with a
// fifth line before them, all within 5 seconds, or with the sixth line of any
// content within less than 3 seconds (ChatRateRule, which the server keeps
// too). That line is still sent; the following ones are blocked until 120 s
// after it. Blocked lines are not recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/chat/ChatRateRule.h"
#include "model/core/TickClock.h"

namespace zembla {

class FloodGuard {
  public:
    static constexpr uint32_t kBanMs = ChatRateRule::kBanMs;
    static constexpr uint32_t kRepeatWindowMs = 5000;
    static constexpr uint32_t kBurstWindowMs = ChatRateRule::kBurstWindowMs;

    explicit FloodGuard(const TickClock& clock);

    // One call per line about to be sent: false while banned.
    bool allow(std::string_view line);
    bool banned() const { return rate_.banned(); }

  private:
    static constexpr int kRepeats = 4;  // identical lines in a row
    static constexpr int kRemembered = kRepeats + 1;

    void record(std::string_view line);
    bool repeatedFlood() const;

    const TickClock& clock_;
    ChatRateRule rate_;               // the times and the ban
    std::string lines_[kRemembered];  // newest first; empty = never sent
};

}  // namespace zembla
