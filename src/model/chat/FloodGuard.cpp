#include "model/chat/FloodGuard.h"

#include <algorithm>

namespace zembla {

namespace {
constexpr int kRepeats = 4;  // identical lines in a row
constexpr int kBurst = 6;    // lines of any content
}  // namespace

FloodGuard::FloodGuard(const TickClock& clock) : clock_(clock) {
    // A chat line is at most 127 bytes (up to 190 in UTF-8): recording one
    // reuses these buffers.
    for (std::string& l : lines_) l.reserve(192);
}

bool FloodGuard::allow(std::string_view line) {
    uint32_t now = clock_.nowMs();
    if (banned_) {
        if (now - banStart_ <= kBanMs) return false;
        banned_ = false;
    }
    record(line, now);
    if (repeatedFlood() || burstFlood()) {
        banned_ = true;
        banStart_ = now;
    }
    return true;
}

void FloodGuard::record(std::string_view line, uint32_t now) {
    // The oldest line's buffer becomes the newest's.
    std::rotate(std::begin(lines_), std::end(lines_) - 1, std::end(lines_));
    std::rotate(std::begin(times_), std::end(times_) - 1, std::end(times_));
    lines_[0].assign(line);
    times_[0] = now;
}

// The newest four lines are the same, a fifth line came before them, and all
// five fell within 5 seconds.
bool FloodGuard::repeatedFlood() const {
    for (int i = 0; i <= kRepeats; ++i) {
        if (lines_[i].empty()) return false;
        if (i < kRepeats && lines_[i] != lines_[0]) return false;
    }
    return times_[0] - times_[kRepeats] <= kRepeatWindowMs;
}

// Six lines within less than 3 seconds.
bool FloodGuard::burstFlood() const {
    for (int i = 0; i < kBurst; ++i) {
        if (lines_[i].empty()) return false;
    }
    return times_[0] - times_[kBurst - 1] < kBurstWindowMs;
}

}  // namespace zembla
