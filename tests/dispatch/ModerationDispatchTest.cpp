// The moderation messages as the dispatcher runs them: the server's profile
// answer and a banish vote started in my room.
#include "DispatchFixture.h"

namespace zembla::test {
namespace {

// Nicknames are in Korean so the tests can check that the chat, log and vote texts use nicknames
// and ids where expected.
class ModerationDispatchTest : public DispatchTest {
  protected:
    ModerationDispatchTest() {
        state.localUser.userId.set("me");
        state.localUser.nickname.set("Me");
    }
    void seat(int t, const char* id, const char* nickname) {
        room.seats()[t].user.userId.set(id);
        room.seats()[t].user.nickname.set(nickname);
    }
    void inRoomOfFour() {
        stand(Stage::GameRoom);
        room.seats()[0].user = state.localUser;
        seat(1, "kim", "철수");
        seat(2, "lee", "영희");
        seat(4, "park", "박씨");
    }
    static MsgBanishVote vote(const char* proposer, const char* target, const char* reason) {
        MsgBanishVote m;
        m.room = 3;
        m.proposerId.set(proposer);
        m.targetId.set(target);
        m.reason.set(reason);
        return m;
    }
};

TEST_F(ModerationDispatchTest, AProfileAnswerEndsTheRequestAndShowsItViewOnlyOneAtATime) {
    stand(Stage::Lobby);
    state.requestPending = 1;
    MsgProfile m;
    m.user.userId.set("kim");
    MsgProfile other = m;
    other.user.userId.set("lee");
    // The second answer is delivered while the first profile's modal is open. Only the first is
    // shown, view-only, so answers never stack.
    host.duringModal = [&] { deliverGame(other); };  // arrives while the first is open
    deliverGame(m);
    EXPECT_EQ(state.requestPending, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"profile(view):kim"});

    host.calls.clear();
    state.requestPending = 1;
    // An answer with no user id still clears the pending request, but nothing is shown.
    deliverGame(MsgProfile{});
    EXPECT_EQ(state.requestPending, 0) << "an empty answer still ends the request";
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ModerationDispatchTest, AVoteIsAnnouncedToAllAndShownToEveryoneButProposerAndTarget) {
    inRoomOfFour();
    // The chat line names lee by nickname; the report log gives both id and nickname.
    const std::string pane = "roomChat(255,156,156):[영희]님에대한 추방 투표가 진행중입니다\n";
    const std::string log = "reportLog:## [ID: lee(영희)]님에대한 추방 투표가 진행중입니다##\n";
    struct Case {
        const char* proposer;
        const char* target;
        bool shown;
    };
    const Case cases[] = {{"kim", "lee", true}, {"me", "lee", false}, {"kim", "me", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.proposer) + " on " + c.target);
        host.calls.clear();
        deliverGame(vote(c.proposer, c.target, "욕설이 심합니다"));
        ASSERT_GE(host.calls.size(), 2u);
        // The announcement text is only checked when lee is the target, since its content depends
        // on who the target is.
        if (c.target == std::string("lee")) {
            EXPECT_EQ(host.calls[0], pane);
            EXPECT_EQ(host.calls[1], log);
        }
        EXPECT_EQ(host.calls.size(), c.shown ? 3u : 2u);
        if (c.shown) EXPECT_EQ(host.calls[2], "vote:영희|욕설이 심합니다");
    }
}

TEST_F(ModerationDispatchTest, AVoteOnSomeoneNotInTheRoomOrOutsideARoomIsDroppedAndOnlyOneVoteShows) {
    inRoomOfFour();
    // A target who sits at no seat makes the whole vote dropped, announcement included.
    deliverGame(vote("kim", "ghost", "욕설이 심합니다"));
    EXPECT_TRUE(host.calls.empty());

    // The second vote arrives while the first vote's dialog is open: it is announced to the chat
    // and log, but its dialog is not shown.
    host.duringModal = [&] { deliverGame(vote("lee", "park", "두 번째")); };
    deliverGame(vote("kim", "lee", "첫 번째"));
    std::vector<std::string> votes;
    for (const std::string& c : host.calls)
        if (c.starts_with("vote:")) votes.push_back(c);
    EXPECT_EQ(votes, std::vector<std::string>{"vote:영희|첫 번째"}) << "the second is announced, not shown";
    // Five calls: two announcements each for the first and second votes, plus the first vote's
    // dialog.
    EXPECT_EQ(host.calls.size(), 5u);

    host.calls.clear();
    // In the lobby a vote is dropped entirely.
    stand(Stage::Lobby);
    deliverGame(vote("kim", "lee", "욕설이 심합니다"));
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
}  // namespace zembla::test
