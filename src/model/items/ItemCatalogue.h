// The portal items a user owns: what each item code is called, and the state
// of an owned record at a given server time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "model/items/ServerTime.h"
#include "protocol/GameRecords.h"

namespace zembla {

enum class ItemStateKind : int { Unusable = 0, Usable = 1, Running = 2, Expired = 3 };

struct ItemStatus {
    ItemStateKind state = ItemStateKind::Unusable;
    int64_t remainingMinutes = 0;  // Running only
    time_t endTime = 0;            // Running only: now + remaining
};

// The state of a record at server time `now`. The unusable test comes first,
// then "used up", then (period > 0) the period rules, which override it. A
// started period item whose first use is no real date is unusable.
ItemStatus ItemState(const GameItemInfo& item, time_t now);

// The four item codes the game knows.
inline constexpr int32_t kJumpPassItem = 201;        // a channel one grade higher, once
inline constexpr int32_t kSuperRoomItem = 401;       // super rooms for its period
inline constexpr int32_t kPlusPointItem = 501;       // more points for a win for its period
inline constexpr int32_t kSuperMagicEyeItem = 1369;  // the faster hint gauge

// Whether the code is one of the four above.
bool IsKnownItem(int32_t code);
// The catalogue: 201, 401, 501, 1369, and "알 수 없는 아이템" for any other code.
std::string_view ItemName(int32_t code);
std::string_view ItemDescription(int32_t code);
std::string_view ItemPicture(int32_t code);
// The name with " (%d일)" appended when the item has a period.
std::string ItemDisplayName(int32_t code, int periodDays);

}  // namespace zembla
