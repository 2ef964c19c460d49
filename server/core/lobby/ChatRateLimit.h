// How fast one user may talk: at most kLines lobby lines and whispers in any
// kWindow. A line over the limit is dropped; the sender is told once per
// burst, so a flooding client cannot make the server flood him back.
#pragma once

#include <array>
#include <chrono>

#include "core/ServerClock.h"

namespace zembla {

class ChatRateLimit {
  public:
    static constexpr int kLines = 5;
    static constexpr std::chrono::milliseconds kWindow{5000};

    // Whether a line at `now` keeps to the limit; changes nothing.
    bool allows(SteadyTime now) const;
    // Counts a line that was sent.
    void record(SteadyTime now);
    // Whether the sender should hear about a dropped line (the first of a burst).
    bool shouldWarn() const { return !warned_; }
    void markWarned() { warned_ = true; }

  private:
    std::array<SteadyTime, kLines> sent_{};  // the last kLines lines, oldest first
    int count_ = 0;                          // how many of them are real
    bool warned_ = false;
};

}  // namespace zembla
