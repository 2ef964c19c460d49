/*
 * Timers live in an unordered vector that each call scans in full, matching on the (window, id)
 * pair. takeDue picks the smallest due time among the due entries and pushes that entry past
 * nowMs. Because set turns an interval of 0 into 10, the entry just returned is never due again at
 * the same nowMs, so repeated takeDue calls with one nowMs return each due timer once. msUntilNext
 * gives the wait for the next one.
 */
#include "platform/TimerTable.h"

#include <algorithm>

namespace zembla {

void TimerTable::set(WindowHandle window, uint32_t id, uint32_t intervalMs, uint64_t nowMs) {
    if (intervalMs == 0) intervalMs = 10;
    for (Entry& e : entries_) {
        if (e.window == window && e.id == id) {
            e.intervalMs = intervalMs;
            e.dueMs = nowMs + intervalMs;
            return;
        }
    }
    entries_.push_back({window, id, intervalMs, nowMs + intervalMs});
}

bool TimerTable::kill(WindowHandle window, uint32_t id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.window == window && e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

void TimerTable::killAll(WindowHandle window) {
    std::erase_if(entries_, [&](const Entry& e) { return e.window == window; });
}

std::optional<TimerTable::Entry> TimerTable::takeDue(uint64_t nowMs) {
    Entry* best = nullptr;
    for (Entry& e : entries_) {
        // The strict comparison keeps the first entry in the vector when two share a due time.
        if (e.dueMs <= nowMs && (!best || e.dueMs < best->dueMs)) best = &e;
    }
    if (!best) return std::nullopt;
    Entry fired = *best;
    // Rescheduling from nowMs rather than from dueMs drops missed periods: due at 100 with
    // interval 50 and taken at 230, the timer is next due at 280, so it fires once instead of
    // three times.
    best->dueMs = nowMs + best->intervalMs;
    return fired;
}

int64_t TimerTable::msUntilNext(uint64_t nowMs) const {
    int64_t best = -1;
    for (const Entry& e : entries_) {
        // Clamping an overdue entry to 0 keeps the unsigned subtraction from wrapping.
        int64_t wait = e.dueMs <= nowMs ? 0 : static_cast<int64_t>(e.dueMs - nowMs);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

}  // namespace zembla
