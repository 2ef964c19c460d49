/*
 * Reads and replaces the session's fixed-size item table, and keeps the offset between the local
 * clock and the server's.
 */
#include "model/items/OwnedItems.h"

#include <algorithm>

#include "model/items/ServerTime.h"
#include "model/session/SessionState.h"

namespace zembla {

std::span<const GameItemInfo> ownedItems(const SessionState& session) {
    // The stored count is clamped, so a count beyond the array never widens the span.
    const int count = std::clamp(session.ownedItemCount, 0, SessionState::kOwnedItemCapacity);
    return {session.ownedItems.data(), size_t(count)};
}

int replaceOwnedItems(SessionState& session, const RecordList<GameItemInfo>& items) {
    const int count = std::clamp(items.size(), 0, SessionState::kOwnedItemCapacity);
    for (int i = 0; i < count; ++i) session.ownedItems[size_t(i)] = items.at(i);
    // Slots past the new count are reset, so no record of an older list stays behind them.
    for (size_t i = size_t(count); i < session.ownedItems.size(); ++i) session.ownedItems[i] = GameItemInfo{};
    session.ownedItemCount = count;
    return count;
}

void syncServerClock(SessionState& session, const SystemTime& serverTime, std::time_t localNow) {
    const std::time_t server = calendarTime(serverTime);
    session.localTimeAtSync = localNow;
    session.serverTimeAtSync = server != 0 ? server : localNow;
    // Example: local 1000 and server 940 give offset 60; at local 1100 serverNow returns 1040.
    session.clockOffset = session.localTimeAtSync - session.serverTimeAtSync;
}

std::time_t serverNow(const SessionState& session, std::time_t localNow) {
    return localNow - std::time_t(session.clockOffset);
}

}  // namespace zembla
