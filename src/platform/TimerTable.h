// Window timers: (window, id) -> interval. Setting an existing pair restarts
// it with the new interval; a timer that falls due fires once, however late,
// and is then due again one interval after the moment it fired.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/WindowMessage.h"

namespace zembla {

class TimerTable {
  public:
    struct Entry {
        WindowHandle window;
        uint32_t id;
        uint32_t intervalMs;
        uint64_t dueMs;
    };

    // An interval of 0 is taken as 10 ms, the shortest a window timer runs.
    void set(WindowHandle window, uint32_t id, uint32_t intervalMs, uint64_t nowMs);
    bool kill(WindowHandle window, uint32_t id);
    void killAll(WindowHandle window);

    // The earliest entry due at nowMs, rescheduled; none when nothing is due.
    std::optional<Entry> takeDue(uint64_t nowMs);
    // Milliseconds until the next timer is due (0 when one is due); -1 without timers.
    int64_t msUntilNext(uint64_t nowMs) const;
    size_t size() const { return entries_.size(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace zembla
