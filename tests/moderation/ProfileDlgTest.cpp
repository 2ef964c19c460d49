// The profile dialog: when the force-banish button shows and where the close
// button goes, what pressing it says or sends, and an over-long name drawn
// only inside the dialog.
#include "ModerationHost.h"
#include "model/profile/ForceBanish.h"
#include "profile/CProfileDlg.h"
#include "protocol/RoomMessages.h"

namespace zembla::test {
namespace {

// The fixture opens the profile dialog with chosen services. Refusal messages go to messages, and
// each yes/no question is logged as "caption:text" and answered with answerYes. The session is in
// a game room and the other user is kim, nicknamed 철수.
class ProfileDlgTest : public ModerationHost {
  protected:
    std::vector<std::string> questions;
    bool answerYes = true;
    UserInfo other;
    std::unique_ptr<CProfileDlg> dlg;

    void SetUp() override {
        ModerationHost::SetUp();
        session.connectionState = ConnectionState::GameRoom;
        other.userId.set("kim");
        other.nickname.set("철수");
        other.wins = 1;
    }
    // over is the rectangle the dialog opens over; the two-argument form uses the whole desktop.
    void open(const UserInfo& user, bool viewOnly, const Rect& over) {
        CProfileDlg::Services s{session, sink, nullptr, recordMessages(),
                                [this](std::string_view text, std::string_view caption) {
                                    questions.push_back(std::string(caption) + ":" + std::string(text));
                                    return answerYes;
                                }};
        dlg = std::make_unique<CProfileDlg>(*font, s);
        ASSERT_TRUE(dlg->open(host.windows(), over, user, viewOnly));
        host.loop().drain();
    }
    void open(const UserInfo& user, bool viewOnly) { open(user, viewOnly, host.windows().desktop().rect()); }
    // The close button's top-left is compared with kCloseAt or kCloseBesideAt to tell which layout
    // was chosen.
    Point closeAt() const {
        const Rect r = dlg->closeButton().rect();
        return {r.left, r.top};
    }
};

// The current room is not marked as a super room, so pressing force-banish shows kNotSuperRoom and
// closes the profile. No question is asked and nothing is sent.
TEST_F(ProfileDlgTest, InANormalRoomAnotherPlayersProfileOffersForceBanishWhichSaysItIsNoSuperRoom) {
    open(other, false);
    EXPECT_TRUE(dlg->forceBanishShown());
    EXPECT_EQ(closeAt(), CProfileDlg::kCloseBesideAt);
    clickChild(*dlg, CProfileDlg::kIdForceBanish);
    EXPECT_EQ(messages, std::vector<std::string>{std::string(ForceBanish::kNotSuperRoom)});
    EXPECT_TRUE(dlg->ended()) << "the profile closes after the refusal";
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(ProfileDlgTest, ViewOnlyOrMyOwnOrInTheLobbyShowsNoForceBanish) {
    // Case 0 is view-only, case 1 is my own profile and case 2 is in the lobby; none shows the
    // button, and close takes its plain place.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        session.connectionState = c == 2 ? ConnectionState::Lobby : ConnectionState::GameRoom;
        open(c == 1 ? session.localUser : other, c == 0);
        EXPECT_FALSE(dlg->forceBanishShown());
        EXPECT_EQ(closeAt(), CProfileDlg::kCloseAt);
        // The dialog is destroyed before the next case opens a new one.
        dlg.reset();
    }
}

TEST_F(ProfileDlgTest, TheSuperRoomsMasterIsAskedAndYesSendsTheIdOnly) {
    session.currentRoom.superRoom = 1;
    session.currentRoom.masterId.set("me01");
    for (bool yes : {false, true}) {
        answerYes = yes;
        open(other, false);
        clickChild(*dlg, CProfileDlg::kIdForceBanish);
        EXPECT_TRUE(dlg->ended());
        dlg.reset();
    }
    EXPECT_EQ(questions, (std::vector<std::string>(2, "강제 추방:[철수] 회원을 '강제 추방'하시겠습니까?")));
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].signal, MsgForceBanish::kSignal);
    std::vector<uint8_t> want;
    // The force-banish body is only the target's id, NUL-padded to 20 bytes.
    putField(want, "kim", 20);
    EXPECT_EQ(sink.sent[0].body, want);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProfileDlgTest, AnOverLongNameAndRecordAreDrawnOnlyInsideTheDialog) {
    UserInfo big = other;
    big.userId.set("WWWWWWWWWWWWWWWWWWW");
    big.nickname.set("WWWWWWWWWWWWWWWWWWWWWWW");
    big.wins = INT32_MAX, big.losses = INT32_MIN, big.points = INT32_MIN;
    big.sex = 77, big.membership = 255;
    // Inside the host's grey dialog at (100, 100), 400 x 300.
    open(big, true, Rect::ofSize(100, 100, 400, 300));
    const Rect d = dlg->screenRect();
    const Rect right = {d.right, 100, 500, 400};
    const Rect below = {100, d.bottom, 500, 400};
    // The strips right of and below the profile dialog, up to the host dialog's far edges, must
    // keep the host colour while the profile itself has drawing.
    EXPECT_EQ(countNot(right, dialog.colour), 0);
    EXPECT_EQ(countNot(below, dialog.colour), 0);
    EXPECT_GT(countNot(d, dialog.colour), 0);
}

}  // namespace
}  // namespace zembla::test
