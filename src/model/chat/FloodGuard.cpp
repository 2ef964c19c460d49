#include "model/chat/FloodGuard.h"

#include <algorithm>
#include <iterator>

namespace zembla {

FloodGuard::FloodGuard(const TickClock& clock) : clock_(clock) {
    // A chat line is at most 127 bytes (up to 190 in UTF-8): recording one
    // reuses these buffers.
    for (std::string& l : lines_) l.reserve(192);
}

bool FloodGuard::allow(std::string_view line) {
    const uint32_t now = clock_.nowMs();
    if (!rate_.allows(now)) return false;
    rate_.record(now);
    record(line);
    if (repeatedFlood()) rate_.ban(now);
    return true;
}

void FloodGuard::record(std::string_view line) {
    // The oldest line's buffer becomes the newest's.
    std::rotate(std::begin(lines_), std::end(lines_) - 1, std::end(lines_));
    lines_[0].assign(line);
}

// The newest four lines are the same, a fifth line came before them, and all
// five fell within 5 seconds.
bool FloodGuard::repeatedFlood() const {
    for (int i = 0; i <= kRepeats; ++i) {
        if (lines_[i].empty()) return false;
        if (i < kRepeats && lines_[i] != lines_[0]) return false;
    }
    return rate_.sentAt(0) - rate_.sentAt(kRepeats) <= kRepeatWindowMs;
}

}  // namespace zembla
