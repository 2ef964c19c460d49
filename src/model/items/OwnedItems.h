// The owned-item table of the session: replaced whole by each item list the
// server sends, read through ownedItems() so no reader trusts a count the
// table cannot hold. The server's clock is set again from each item list as
// from the site configuration.
#pragma once

#include <ctime>
#include <span>

#include "protocol/GameRecords.h"
#include "protocol/SystemTime.h"
#include "protocol/WireBytes.h"

namespace zembla {

class SessionState;

// The valid records of the table (the count clamped to 0..capacity).
std::span<const GameItemInfo> ownedItems(const SessionState& session);

// Replaces the table by the received records; a list longer than the table's
// 25 records is cut there. Returns the number kept.
int replaceOwnedItems(SessionState& session, const RecordList<GameItemInfo>& items);

// Takes the server's time of a message: offset = local time − server time. A
// date that is no date gives no offset (the local clock stands in for the
// server's rather than a clock running from 1970).
void syncServerClock(SessionState& session, const SystemTime& serverTime, std::time_t localNow);

// The server's time now, by the offset of the last synchronisation.
std::time_t serverNow(const SessionState& session, std::time_t localNow);

}  // namespace zembla
