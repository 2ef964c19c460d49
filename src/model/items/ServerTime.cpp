/*
 * Checks every field of a server time record, including the day against its month with leap years,
 * before mktime reads it as local time.
 */
#include "model/items/ServerTime.h"

namespace zembla {
namespace {

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Example: day 29 of month 2 passes in 2024 but not in 2023.
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::time_t calendarTime(const SystemTime& t) {
    if (t.year < 1970 || t.year > 3000 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > daysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.milliseconds > 999)
        return 0;
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // -1 lets mktime work out daylight saving itself.
    tm.tm_isdst = -1;
    const std::time_t result = std::mktime(&tm);
    return result == static_cast<std::time_t>(-1) ? 0 : result;
}

}  // namespace zembla
