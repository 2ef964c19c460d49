// The 16-byte time record the servers send (year, month, day of week, day,
// hour, minute, second, milliseconds; each 16-bit).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla {

#pragma pack(push, 1)
struct SystemTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    template <class V>
    void describe(V& v) const {
        v.u16("year", year);
        v.u16("month", month);
        v.u16("dayOfWeek", dayOfWeek);
        v.u16("day", day);
        v.u16("hour", hour);
        v.u16("minute", minute);
        v.u16("second", second);
        v.u16("milliseconds", milliseconds);
    }
};
#pragma pack(pop)
static_assert(sizeof(SystemTime) == 16);

}  // namespace zembla
