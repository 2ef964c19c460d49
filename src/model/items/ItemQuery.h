// What the owned-item table says about one item code at a server time: is
// one of those records running, and is one bought but not started yet.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>

#include "protocol/GameRecords.h"

namespace zembla {

struct ItemQueryResult {
    bool running = false;  // a record of the code is in its period
    bool usable = false;   // a record of the code is bought and not yet used
};

ItemQueryResult QueryItem(std::span<const GameItemInfo> owned, int32_t code, std::time_t serverNow);

}  // namespace zembla
