// What the room's time option decides at the start of a match: how long the
// match runs and the values stored with each item effect flag.
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr int kEffectFlags = 7;

struct MatchLength {
    uint32_t matchMs = 0;
    int32_t effectValues[kEffectFlags] = {};

    // Option 0 is 3 minutes, 1 is 5, 2 is 7 and 3 is 10; any other value
    // plays like 7 minutes.
    static MatchLength forTimeOption(int timeOption);
};

}  // namespace zembla
