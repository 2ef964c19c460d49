// The server's time as the 16-byte time record of the wire.
#pragma once

#include <cstdint>

#include "protocol/SystemTime.h"

namespace zembla {

// Local time of `epochSeconds`; the current time for a negative value.
SystemTime systemTimeOf(int64_t epochSeconds = -1);

}  // namespace zembla
