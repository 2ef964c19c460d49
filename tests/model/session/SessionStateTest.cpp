#include <gtest/gtest.h>

#include "model/session/SessionState.h"

namespace zembla {
namespace {

TEST(SessionStateTest, StartsNotLoggedInWithNoConnections) {
    SessionState s;
    EXPECT_EQ(s.connectionState, ConnectionState::MasterOnly);
    EXPECT_EQ(s.masterSlot, -1);
    EXPECT_EQ(s.gameSlot, -1);
    EXPECT_EQ(s.groupNumber, -1);
    EXPECT_EQ(s.requestPending, 0);
    EXPECT_EQ(s.ownedItemCount, 0);
    EXPECT_EQ(s.ownedItems.size(), 25u);
}

TEST(SessionStateTest, DisplayNameDropsOnlyARegisteredPartnerPrefix) {
    SessionState s;
    s.partnerSites = {
        {3, "#abc_", "#abc_"}, {5, "#longer_", "#longer_"}, {0, "#home_", "#home_"}, {7, "#x_", "#x_xx"}};
    struct Case {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"#abc_kim", "kim"},             // registered tag
        {"#ABC_kim", "kim"},             // tags compare without case
        {"kim#abc_", "kim#abc_"},        // no '#' at the start
        {"#zzz_kim", "#zzz_kim"},        // a tag no partner site has
        {"#home_kim", "#home_kim"},      // site code 0 is the portal itself
        {"#longer_kim", "#longer_kim"},  // '_' beyond the first seven characters: no tag
        {"#abckim", "#abckim"},          // no '_' at all
        {"#x_", ""},                     // a prefix longer than the name drops it all, no more
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.displayName(c.stored), c.shown) << c.stored;
    }
}

TEST(SessionStateTest, DisplayNameWithoutPartnerSitesIsUnchanged) {
    SessionState s;
    EXPECT_EQ(s.displayName("#abc_kim"), "#abc_kim");
}

}  // namespace
}  // namespace zembla
