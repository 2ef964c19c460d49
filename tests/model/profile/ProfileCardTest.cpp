// What the profile writes about a user, its icon frames kept inside their
// strips, and when the forced removal is offered and refused.
#include <gtest/gtest.h>

#include "model/profile/ForceBanish.h"
#include "model/profile/ProfileCard.h"
#include "model/session/SessionState.h"

namespace zembla {
namespace {

TEST(ProfileCard, TextsAndFramesOfARecord) {
    SessionState session;
    UserInfo u;
    u.userId.set("kim");
    u.nickname.set("철수");
    // Three wins out of four games give 75.0%, and zero points is level 1.
    u.wins = 3, u.losses = 1, u.points = 0, u.sex = 1, u.membership = 1;
    const ProfileCard card(u, session);
    EXPECT_EQ(card.title(), "철수(ID:kim)");
    EXPECT_EQ(card.levelText(), "Lv.1");
    EXPECT_EQ(card.grade(), 2);
    EXPECT_EQ(card.gradeName(), "하급탐정");
    EXPECT_EQ(card.recordText(), "3승 1패");
    EXPECT_EQ(card.rateText(), "75.0%");
    EXPECT_EQ(card.pointsText(), "0점");
    // Sex 1 maps to frame 0. The values in the next test, 0, 2 and 200, map to 1.
    EXPECT_EQ(card.sexFrame(), 0);
    EXPECT_TRUE(card.leader());
}

TEST(ProfileCard, OutOfRangeRecordsStayInsideTheStripsAndNeverDivideByZero) {
    SessionState session;
    struct Case {
        int32_t points, wins, losses;
        uint8_t sex;
        int frame, frameOfTwo, sexFrame;
        const char* rate;
    };
    // Rate texts are padded to five characters, " 0.0%" beside "75.0%". A zero or cancelling game
    // count, such as 5 wins and -5 losses, yields " 0.0%" without a division.
    const Case cases[] = {
        {INT32_MAX, 0, 0, 0, 4, 1, 1, " 0.0%"},     // beyond the last level: grade 6
        {INT32_MIN, 5, -5, 200, 0, 0, 1, " 0.0%"},  // negative points, wins and losses cancelling
        {-1, 0, 7, 2, 0, 0, 1, " 0.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        UserInfo u;
        u.points = c.points, u.wins = c.wins, u.losses = c.losses, u.sex = c.sex;
        const ProfileCard card(u, session);
        EXPECT_EQ(card.gradeFrame(), c.frame);
        // gradeFrame(n) stops at a strip's last frame. INT32_MAX reaches frame 4 on the full
        // strip, frame 1 on a strip of two, and frame 0 on a strip of none.
        EXPECT_EQ(card.gradeFrame(2), c.frameOfTwo) << "a short strip is never read past its end";
        EXPECT_EQ(card.gradeFrame(0), 0);
        EXPECT_EQ(card.sexFrame(), c.sexFrame);
        EXPECT_EQ(card.rateText(), c.rate);
    }
}

TEST(ForceBanish, OfferedInARoomForAnotherPlayerUnlessViewOnlyAndRefusedOutsideAMastersSuperRoom) {
    SessionState s;
    s.localUser.userId.set("me01");
    UserInfo other, me = s.localUser;
    other.userId.set("kim");
    other.nickname.set("철수");
    s.connectionState = ConnectionState::Lobby;
    // Offered only in a game room, not in view-only mode, and never for the local user.
    EXPECT_FALSE(ForceBanish::offered(s, other, false));
    s.connectionState = ConnectionState::GameRoom;
    EXPECT_TRUE(ForceBanish::offered(s, other, false));
    EXPECT_FALSE(ForceBanish::offered(s, other, true));
    EXPECT_FALSE(ForceBanish::offered(s, me, false));

    s.currentRoom.masterId.set("me01");
    // The super-room check comes first, so even the master is refused in an ordinary room. In a
    // super room, only the master gets no refusal.
    EXPECT_EQ(ForceBanish::refusal(s), ForceBanish::kNotSuperRoom);
    s.currentRoom.superRoom = 1;
    s.currentRoom.masterId.set("kim");
    EXPECT_EQ(ForceBanish::refusal(s), ForceBanish::kNotMaster);
    s.currentRoom.masterId.set("me01");
    EXPECT_EQ(ForceBanish::refusal(s), std::nullopt);
    // The question names the target by nickname.
    EXPECT_EQ(ForceBanish::question(s, other), "[철수] 회원을 '강제 추방'하시겠습니까?");
}

}  // namespace
}  // namespace zembla
