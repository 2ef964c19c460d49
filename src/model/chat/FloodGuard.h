// FloodGuard: blocks chatting for two minutes after a flood. One guard serves
// both chat input lines for the whole run, so a ban survives screen changes.
// A ban starts with the line that makes four identical lines in a row, with a
// fifth line before them, all within 5 seconds, or with the sixth line of any
// content within less than 3 seconds. That line is still sent; the following
// ones are blocked until 120 s after it. Blocked lines are not recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/core/TickClock.h"

namespace zembla {

class FloodGuard {
  public:
    static constexpr int kRemembered = 10;
    static constexpr uint32_t kBanMs = 120000;
    static constexpr uint32_t kRepeatWindowMs = 5000;
    static constexpr uint32_t kBurstWindowMs = 3000;

    explicit FloodGuard(const TickClock& clock);

    // One call per line about to be sent: false while banned.
    bool allow(std::string_view line);
    bool banned() const { return banned_; }

  private:
    void record(std::string_view line, uint32_t now);
    bool repeatedFlood() const;
    bool burstFlood() const;

    const TickClock& clock_;
    bool banned_ = false;
    uint32_t banStart_ = 0;
    uint32_t times_[kRemembered] = {};  // newest first
    std::string lines_[kRemembered];    // newest first; empty = never sent
};

}  // namespace zembla
