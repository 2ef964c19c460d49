// The lobby's handlers as the dispatcher runs them.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

class LobbyDispatchTest : public DispatchTest {};

TEST_F(LobbyDispatchTest, MyRecordStoresTheFourValuesAndRedrawsTheLobby) {
    stand(Stage::Lobby);
    // Points and sex are set beforehand: the message must overwrite points and leave sex alone.
    state.localUser.points = 5;
    state.localUser.sex = 1;
    MsgMyRecord m;
    m.counter4 = 7;
    m.wins = 12;
    m.losses = 3;
    m.points = 1450;
    deliverGame(m);
    EXPECT_EQ(state.localUser.counter4, 7);
    EXPECT_EQ(state.localUser.wins, 12);
    EXPECT_EQ(state.localUser.losses, 3);
    EXPECT_EQ(state.localUser.points, 1450);
    EXPECT_EQ(state.localUser.sex, 1);  // the rest of the record stays
    EXPECT_EQ(host.calls, std::vector<std::string>{"myRecord"});
}

TEST_F(LobbyDispatchTest, AMyRecordCutShortChangesNothing) {
    stand(Stage::Lobby);
    MsgMyRecord m;
    m.points = 99;
    const std::vector<uint8_t> whole = plainMessage(m);
    // Body lengths 0 to 15 are each tried. None may be accepted, so points stays at its default 0
    // and no host call is made.
    for (size_t n = 0; n < 16; ++n)
        deliverBytes(kGameSlot, MsgMyRecord::kSignal, scrambled(truncated(whole, n)));
    EXPECT_EQ(state.localUser.points, 0);
    EXPECT_TRUE(nothingHappened());
}

}  // namespace
}  // namespace zembla::test
