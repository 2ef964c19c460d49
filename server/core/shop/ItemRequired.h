// MSG_ITEM_REQUIRED: the server asks a user's client to open the shop on the
// item that what he asked for needs (a channel one grade higher without a
// jump pass, a super room without the super-room item).
#pragma once

#include <cstdint>

#include "core/Outbox.h"

namespace zembla {

enum ItemRequiredMode : int32_t {
    kItemRequiredInLobby = 0,
    kItemRequiredAtLogin = 1,
    kItemRequiredAtChannelEntry = 2,  // the client then keeps its channel request open
};

// The offer's text for the item; sends nothing for an item no road needs.
bool sendItemRequired(Outbox& outbox, int16_t serial, int32_t mode, int32_t itemCode);

}  // namespace zembla
