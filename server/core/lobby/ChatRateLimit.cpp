#include "core/lobby/ChatRateLimit.h"

namespace zembla {

void ChatRateLimit::record(SteadyTime now) {
    rule_.record(msOf(now));
    warned_ = false;
}

// The rule counts in milliseconds that may wrap; it compares differences.
uint32_t ChatRateLimit::msOf(SteadyTime t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    return static_cast<uint32_t>(ms.count());
}

}  // namespace zembla
