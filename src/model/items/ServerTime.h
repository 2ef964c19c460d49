// The servers' time records as calendar times of this computer.
#pragma once

#include <ctime>

#include "protocol/SystemTime.h"

namespace zembla {

// A server time record (read as local time) as a calendar time; 0 when it is
// not a real date and time of the years 1970 to 3000.
std::time_t calendarTime(const SystemTime& t);

}  // namespace zembla
