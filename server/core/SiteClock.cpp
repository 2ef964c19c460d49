#include "core/SiteClock.h"

#include <chrono>
#include <ctime>

namespace zembla {

SystemTime systemTimeOf(int64_t epochSeconds) {
    std::time_t t;
    int ms = 0;
    if (epochSeconds < 0) {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        auto msAll = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        t = static_cast<std::time_t>(msAll / 1000);
        ms = static_cast<int>(msAll % 1000);
    } else {
        t = static_cast<std::time_t>(epochSeconds);
    }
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
