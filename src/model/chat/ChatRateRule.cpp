/*
 * Keeps the last six line times, newest first, and a ban flag with its start time; record lifts an
 * expired ban and may start a new one.
 */
#include "model/chat/ChatRateRule.h"

#include <algorithm>
#include <iterator>

namespace zembla {

bool ChatRateRule::allows(uint32_t nowMs) const {
    // Unsigned subtraction stays correct when the millisecond clock wraps; for the receiver a ban
    // ends after 119000 ms.
    return !banned_ || nowMs - banStart_ > kBanMs - marginMs_;
}

void ChatRateRule::record(uint32_t nowMs) {
    banned_ = false;
    // The oldest time rotates into slot 0, where the new time overwrites it.
    std::rotate(std::begin(times_), std::end(times_) - 1, std::end(times_));
    times_[0] = nowMs;
    count_ = std::min(count_ + 1, kBurstLines);
    if (burst()) ban(nowMs);
}

void ChatRateRule::ban(uint32_t nowMs) {
    banned_ = true;
    banStart_ = nowMs;
}

// Six lines within less than the burst window (less the margin).
bool ChatRateRule::burst() const {
    return count_ == kBurstLines && times_[0] - times_[kBurstLines - 1] < kBurstWindowMs - marginMs_;
}

}  // namespace zembla
