// The server's time as the 16-byte time record of the wire.
#pragma once

#include <cstdint>

#include "protocol/SystemTime.h"

namespace zembla {

// Local time of a wall time in milliseconds since 1970 (ServerClock::wallMs).
SystemTime systemTimeOf(int64_t epochMs);

}  // namespace zembla
