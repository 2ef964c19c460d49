// The item messages through the dispatcher: an item list replaces the owned
// items and closes the shop, a list whose count its records do not fill
// changes nothing, and an offer of the shop (a pass at log-in or at a
// channel entry, the super-room item in the lobby) is declined only when
// the shop closes without the offered pass used.
#include "DispatchFixture.h"
#include "model/items/ItemCatalogue.h"
#include "model/items/ServerTime.h"
#include "protocol/GameMessages.h"

namespace zembla::test {
namespace {

const SystemTime kServerTime{2026, 3, 0, 1, 12, 0, 0, 0};

class ShopDispatchTest : public DispatchTest {
  protected:
    std::vector<GameItemInfo> owned;

    MsgItemList list(int32_t mode, int32_t result = 0) {
        GameItemInfo pass;
        pass.itemCode = kJumpPassItem;
        pass.usesAllowed = 1;
        GameItemInfo room;
        room.itemCode = kSuperRoomItem;
        room.periodDays = 30;
        owned = {pass, room};
        MsgItemList m;
        m.mode = mode;
        m.result = result;
        m.items = RecordList<GameItemInfo>(std::span<const GameItemInfo>(owned));
        m.serverTime = kServerTime;
        m.text1.set("a");
        return m;
    }
    static MsgItemRequired required(int32_t mode, int32_t itemCode,
                                    const char* text = "아이템이 필요합니다") {
        MsgItemRequired m;
        m.mode = mode;
        m.itemCode = itemCode;
        m.text.set(text);
        return m;
    }
};

TEST_F(ShopDispatchTest, AListReplacesTheItemsSetsTheClockAndClosesTheShop) {
    stand(Stage::Lobby);
    host.shopIsOpen = true;
    deliverGame(list(0));
    ASSERT_EQ(state.ownedItemCount, 2);
    EXPECT_EQ(state.ownedItems[1].itemCode, kSuperRoomItem);
    EXPECT_EQ(state.clockOffset, host.clock - calendarTime(kServerTime));
    EXPECT_EQ(host.calls, std::vector<std::string>{"closeShop"});

    // A refused list leaves the items but still sets the clock.
    host.calls.clear();
    host.clock += 60;
    deliverGame(list(100, 1));
    EXPECT_EQ(state.ownedItemCount, 2);
    EXPECT_EQ(state.clockOffset, host.clock - calendarTime(kServerTime));
    EXPECT_TRUE(host.calls.empty()) << "nothing to close, nothing offered";
}

TEST_F(ShopDispatchTest, AListWhoseCountItsRecordsDoNotFillChangesNothing) {
    stand(Stage::Lobby);
    const std::vector<uint8_t> whole = plainMessage(list(0));
    for (int32_t count : {3, 1000, -1, INT32_MAX}) {
        std::vector<uint8_t> bytes = whole;
        std::memcpy(bytes.data() + kHeaderSize + 8, &count, sizeof count);
        deliverBytes(kGameSlot, MsgItemList::kSignal, scrambled(bytes));
    }
    for (size_t n = 0; n + 1 < whole.size() - kHeaderSize; n += 7)
        deliverBytes(kGameSlot, MsgItemList::kSignal, scrambled(truncated(whole, n)));
    EXPECT_EQ(state.ownedItemCount, 0);
    EXPECT_TRUE(nothingHappened());
}

TEST_F(ShopDispatchTest, APassOfferedAtAChannelEntryIsDeclinedUnlessAPassIsUsed) {
    stand(Stage::ChannelScreen);
    state.requestPending = 1;
    deliverGame(list(2));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"openShop:1,1,201", "closeChannelWaiting"}));
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_FALSE(host.purchaseRequest) << "the request ends with the shop";

    // The user uses a pass in the shop (the shop clears the request): the
    // channel request stays with the server, nothing is closed.
    host.calls.clear();
    state.requestPending = 1;
    host.duringShop = [this] {
        EXPECT_TRUE(host.purchaseRequest) << "set while the shop is open";
        host.purchaseRequest = false;
    };
    deliverGame(required(ShopHandlers::kAtChannelEntry, kJumpPassItem));
    EXPECT_EQ(host.calls, std::vector<std::string>{"openShop:1,1,201"});
    EXPECT_EQ(state.requestPending, 1);
}

TEST_F(ShopDispatchTest, DecliningAtLogInAndInTheLobby) {
    stand(Stage::LoggingIn);
    deliverGame(list(1));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"openShop:1,1,201", "cancelProgress"}));
    host.calls.clear();
    deliverGame(required(ShopHandlers::kAtLogin, kJumpPassItem));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"openShop:1,1,201", "closeProgress"}));

    // The lobby's super-room offer: declining it closes nothing.
    stand(Stage::Lobby);
    host.calls.clear();
    state.requestPending = 1;
    deliverGame(required(ShopHandlers::kInLobby, kSuperRoomItem));
    EXPECT_EQ(host.calls, std::vector<std::string>{"openShop:1,1,401"});
    EXPECT_EQ(state.requestPending, 1);
}

TEST_F(ShopDispatchTest, OneOfferAtATimeAndNoneWithoutText) {
    stand(Stage::Lobby);
    deliverGame(required(ShopHandlers::kInLobby, kSuperRoomItem, ""));
    EXPECT_TRUE(nothingHappened());

    host.duringShop = [this] { deliverGame(required(ShopHandlers::kInLobby, kSuperRoomItem)); };
    deliverGame(required(ShopHandlers::kInLobby, kSuperRoomItem));
    EXPECT_EQ(host.calls, std::vector<std::string>{"openShop:1,1,401"})
        << "the second offer waits for nothing";
}

}  // namespace
}  // namespace zembla::test
