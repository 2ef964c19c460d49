/*
 * Turns a wall time in milliseconds into the wire's local-time record: whole seconds go through
 * localtime_r, and the leftover milliseconds are kept as they are.
 */
#include "core/SiteClock.h"

#include <ctime>

namespace zembla {

SystemTime systemTimeOf(int64_t epochMs) {
    // Rounds down, not toward zero, so the leftover stays between 0 and 999. For example -1 ms
    // gives second -1 and 999 ms.
    int64_t seconds = epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000;
    std::time_t t = static_cast<std::time_t>(seconds);
    int ms = static_cast<int>(epochMs - seconds * 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    SystemTime s;
    s.year = static_cast<uint16_t>(tm.tm_year + 1900);
    s.month = static_cast<uint16_t>(tm.tm_mon + 1);
    s.dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    s.day = static_cast<uint16_t>(tm.tm_mday);
    s.hour = static_cast<uint16_t>(tm.tm_hour);
    s.minute = static_cast<uint16_t>(tm.tm_min);
    s.second = static_cast<uint16_t>(tm.tm_sec);
    s.milliseconds = static_cast<uint16_t>(ms);
    return s;
}

}  // namespace zembla
