// The session's owned-item table as the item list replaces it, the query of
// one item code over it, and the server clock an item list sets.
#include "model/items/OwnedItems.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/items/ItemCatalogue.h"
#include "model/items/ItemQuery.h"
#include "model/items/ServerTime.h"
#include "model/session/SessionState.h"

namespace zembla {
namespace {

// Every record that item() builds starts here, and the query test measures its clock from this
// time.
const SystemTime kStart{2026, 3, 0, 1, 12, 0, 0, 0};

// Builds one record with the given code, period in days, and allowed and made use counts, each
// narrowed to int16_t.
GameItemInfo item(int32_t code, int period, int allowed, int made) {
    GameItemInfo i;
    i.itemCode = code;
    i.periodDays = int16_t(period);
    i.usesAllowed = int16_t(allowed);
    i.usesMade = int16_t(made);
    i.firstUse = kStart;
    return i;
}

TEST(OwnedItemsTest, AListReplacesTheTableWholeAndIsCutAtItsCapacity) {
    SessionState s;
    std::vector<GameItemInfo> many(40, item(501, 7, 0, 0));
    many[24].itemCode = 401;
    // Forty records go in but only twenty-five are kept, and the return value is that kept count;
    // the 401 at index 24 shows the twenty-fifth record is the last one kept.
    EXPECT_EQ(replaceOwnedItems(s, RecordList<GameItemInfo>(std::span(many))), 25);
    EXPECT_EQ(ownedItems(s).size(), 25u);
    EXPECT_EQ(ownedItems(s).back().itemCode, 401);

    const std::vector<GameItemInfo> one = {item(201, 0, 1, 0)};
    EXPECT_EQ(replaceOwnedItems(s, RecordList<GameItemInfo>(std::span(one))), 1);
    ASSERT_EQ(ownedItems(s).size(), 1u);
    EXPECT_EQ(ownedItems(s)[0].itemCode, 201);
    // The slot right after the new single record is zero, so a shorter list clears the rest of the
    // table.
    EXPECT_EQ(s.ownedItems[1].itemCode, 0) << "nothing of the old list stays behind";

    EXPECT_EQ(replaceOwnedItems(s, RecordList<GameItemInfo>{}), 0);
    EXPECT_TRUE(ownedItems(s).empty());
    // ownedItems() clamps the stored count, so 9999 gives the full twenty-five and a negative
    // count gives none.
    s.ownedItemCount = 9999;  // a count the table cannot hold is never trusted
    EXPECT_EQ(ownedItems(s).size(), 25u);
    s.ownedItemCount = -3;
    EXPECT_TRUE(ownedItems(s).empty());
}

TEST(OwnedItemsTest, QueryTellsRunningAndUsableRecordsOfOneCode) {
    // Sixty seconds after every record's first use, well inside their thirty-day period.
    const time_t now = calendarTime(kStart) + 60;
    struct Case {
        const char* what;
        std::vector<GameItemInfo> owned;
        bool running, usable;
    } cases[] = {
        {"nothing owned", {}, false, false},
        {"bought, not started", {item(401, 30, 0, 0)}, false, true},
        {"running", {item(401, 30, 0, 1)}, true, false},
        {"both kinds", {item(401, 30, 0, 1), item(401, 30, 0, 0)}, true, true},
        {"another code only", {item(501, 30, 0, 0)}, false, false},
        {"unusable record", {item(401, -1, 0, 0)}, false, false},
    };
    for (const Case& c : cases) {
        // Only the 401 records count, so kSuperRoomItem must equal 401; a made count of 0 reads as
        // usable, 1 as running, and a period of -1 as neither.
        const ItemQueryResult r = QueryItem(c.owned, kSuperRoomItem, now);
        EXPECT_EQ(r.running, c.running) << c.what;
        EXPECT_EQ(r.usable, c.usable) << c.what;
    }
}

TEST(OwnedItemsTest, ServerClockFollowsTheMessageTimeOrTheLocalClockForNoDate) {
    SessionState s;
    const time_t server = calendarTime(kStart);
    // The offset is the local time less the message time, (server + 125) - server = 125, and
    // serverNow subtracts it, so server + 1125 reads as server + 1000.
    syncServerClock(s, kStart, server + 125);
    EXPECT_EQ(s.clockOffset, 125);
    EXPECT_EQ(serverNow(s, server + 1125), server + 1000);
    // A time the test treats as no date gives a zero offset and takes the local clock passed in as
    // the sync time.
    syncServerClock(s, SystemTime{1601, 1, 0, 1, 0, 0, 0, 0}, server);
    EXPECT_EQ(s.clockOffset, 0);
    EXPECT_EQ(s.serverTimeAtSync, server);
}

}  // namespace
}  // namespace zembla
