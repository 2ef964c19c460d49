#include "core/lobby/ChatRateLimit.h"

#include <algorithm>

namespace zembla {

bool ChatRateLimit::allows(SteadyTime now) const {
    // The oldest of the last kLines lines must have left the window.
    return count_ < kLines || now - sent_.front() >= kWindow;
}

void ChatRateLimit::record(SteadyTime now) {
    std::shift_left(sent_.begin(), sent_.end(), 1);
    sent_.back() = now;
    count_ = std::min(count_ + 1, kLines);
    warned_ = false;
}

}  // namespace zembla
