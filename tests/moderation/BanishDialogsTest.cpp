// The banish proposal's refusals and the MSG_BANISH_VOTE it sends; the vote
// dialog's answers and its fifteen-second agreement with the notice.
#include "ModerationHost.h"
#include "banish/CBanishVoteDlg.h"
#include "banish/CMyVoteDlg.h"
#include "controls/CComboBox.h"
#include "protocol/LobbyMessages.h"

namespace zembla::test {
namespace {

class BanishVoteDlgTest : public ModerationHost {
  protected:
    GameRoom room;
    std::vector<std::string> confirmations;
    bool confirmYes = true;
    std::unique_ptr<CBanishVoteDlg> dlg;

    void SetUp() override {
        ModerationHost::SetUp();
        RoomInfo info;
        info.room = 7;
        info.maxPlayers = 6;
        // created puts me in as the first person, so the ids below come out as p1, p2 and p3 from
        // the count before each entry.
        room.created(info, session.localUser);
        for (const char* nickname : {"영희", "박씨", "철수"}) {
            UserInfo u;
            u.userId.set("p" + std::to_string(room.people()));
            u.nickname.set(nickname);
            room.playerEntered(u);
        }
        ASSERT_EQ(room.people(), 4);
        dlg = std::make_unique<CBanishVoteDlg>(
            *font,
            CBanishVoteDlg::Services{session, sink, room, recordMessages(), [this](std::string_view n) {
                                         confirmations.emplace_back(n);
                                         return confirmYes;
                                     }});
        ASSERT_TRUE(dlg->open(host.windows(), host.windows().desktop().rect()));
        // Drained so the dialog is laid out and drawn before any click lands.
        host.loop().drain();
    }
    // childOf returns nullptr when no control has the id, so a wrong id crashes here rather than
    // failing the test.
    CComboBox& combo(int id) { return *childOf<CComboBox>(*dlg, id); }
};

TEST_F(BanishVoteDlgTest, OkRefusesUntilATargetAndAReasonThenConfirmsAndSends) {
    // The target list holds the three others but not me, and nothing is selected at first.
    EXPECT_EQ(combo(CBanishVoteDlg::kIdTarget).itemCount(), 3);
    EXPECT_EQ(combo(CBanishVoteDlg::kIdTarget).selected(), CComboBox::kNone);
    EXPECT_EQ(combo(CBanishVoteDlg::kIdReason).itemCount(), 3);
    // An OK with no target gives kChooseTarget, and with a target but no reason it gives
    // kGiveReason, in that order.
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    // Index 2 is the third to enter, nickname 철수 with id p3.
    combo(CBanishVoteDlg::kIdTarget).select(2);
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    EXPECT_EQ(messages, (std::vector<std::string>{std::string(BanishProposal::kChooseTarget),
                                                  std::string(BanishProposal::kGiveReason)}));
    combo(CBanishVoteDlg::kIdReason).select(1);  // "욕설이 심합니다"
    confirmYes = false;
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    // When the confirmation is declined, nothing is sent and the dialog stays open for another
    // try.
    EXPECT_FALSE(dlg->ended()) << "a declined confirmation leaves the proposal open";
    EXPECT_TRUE(sink.sent.empty());
    confirmYes = true;
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    ASSERT_TRUE(dlg->ended());
    // Both OK presses asked about the same target, one declined and one accepted.
    EXPECT_EQ(confirmations, (std::vector<std::string>(2, "철수")));
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].signal, MsgBanishVote::kSignal);
    // The expected body is room 7 as a little-endian int32, my id padded to 22 bytes, the target's
    // id padded to 20 bytes, and the reason padded to 42 bytes.
    std::vector<uint8_t> want = {7, 0, 0, 0};
    putField(want, "me01", 22);
    putField(want, "p3", 20);
    putField(want, "\xBF\xE5\xBC\xB3\xC0\xCC \xBD\xC9\xC7\xD5\xB4\xCF\xB4\xD9", 42);  // 욕설이 심합니다
    EXPECT_EQ(sink.sent[0].body, want);
}

TEST_F(BanishVoteDlgTest, ATargetWhoLeftClosesTheProposalAndTooFewPeopleKeepItOpen) {
    combo(CBanishVoteDlg::kIdTarget).select(0);
    combo(CBanishVoteDlg::kIdReason).select(0);
    // Index 0 is p1, who stays, while p2's departure brings the room down to three people.
    room.playerLeft("p2");
    ASSERT_EQ(room.people(), 3);
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    // Three people are too few for a vote, and the proposal stays open.
    EXPECT_EQ(messages.back(), BanishProposal::kTooFew);
    EXPECT_FALSE(dlg->ended());
    room.playerLeft("p1");
    clickChild(*dlg, CBanishVoteDlg::kIdOk);
    // Once the chosen target has left, kGone is reported ahead of the head count and the proposal
    // closes unsent.
    EXPECT_EQ(messages.back(), BanishProposal::kGone);
    EXPECT_TRUE(dlg->ended());
    EXPECT_TRUE(sink.sent.empty());
}

// The vote fixture replaces the loop's timer clock with clockMs, so timers fire only when a test
// advances the clock and drains. The notice callback records timeout notices.
class MyVoteDlgTest : public ModerationHost {
  protected:
    uint64_t clockMs = 1000;
    std::vector<std::string> notices;
    std::unique_ptr<CMyVoteDlg> dlg;

    void SetUp() override {
        ModerationHost::SetUp();
        host.loop().setTimerClock([this] { return clockMs; });
        dlg = std::make_unique<CMyVoteDlg>(
            *font,
            CMyVoteDlg::Services{session, sink, [this](std::string_view t) { notices.emplace_back(t); }});
        ASSERT_TRUE(dlg->open(host.windows(), host.windows().desktop().rect(), "철수", "욕설이 심합니다"));
        host.loop().drain();
    }
    // Each step adds one second and drains, so timers due in that second fire before the next.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            clockMs += 1000;
            host.loop().drain();
        }
    }
    // The method expects exactly one message with a 4-byte body and reads it as an int32 in host
    // byte order. It returns -1 when the shape is wrong, so the calling test fails too.
    int32_t answerSent() const {
        EXPECT_EQ(sink.sent.size(), 1u);
        if (sink.sent.size() != 1u || sink.sent[0].body.size() != 4) return -1;
        EXPECT_EQ(sink.sent[0].signal, MsgBanishVoteAnswer::kSignal);
        int32_t v;
        std::memcpy(&v, sink.sent[0].body.data(), 4);
        return v;
    }
};

TEST_F(MyVoteDlgTest, AVoteLeftAloneAgreesAfterFifteenSecondsAndSaysSo) {
    EXPECT_EQ(childOf<CEditBox>(*dlg, CMyVoteDlg::kIdTarget)->text(), "철수");
    EXPECT_EQ(childOf<CEditBox>(*dlg, CMyVoteDlg::kIdReason)->text(), "욕설이 심합니다");
    // At 14 seconds nothing has happened, and the fifteenth second is the one that answers.
    seconds(14);
    EXPECT_FALSE(dlg->ended());
    EXPECT_TRUE(sink.sent.empty());
    seconds(1);
    ASSERT_TRUE(dlg->ended());
    // A timed-out vote ends as though OK were pressed, sends 1 and posts the timeout notice once.
    EXPECT_EQ(dlg->result(), CMyVoteDlg::kIdOk);
    EXPECT_EQ(answerSent(), 1);
    EXPECT_EQ(notices, std::vector<std::string>{std::string(CMyVoteDlg::kTimeoutNotice)});
    // More time passing after the end sends no second answer.
    seconds(3);
    EXPECT_EQ(sink.sent.size(), 1u) << "the answer goes once";
}

TEST_F(MyVoteDlgTest, DisagreeAndEscapeSendZeroAndNoNotice) {
    seconds(5);
    // Escape counts as disagreeing, sends 0, and stops the timer, so the later 20 seconds add
    // neither a notice nor a message.
    key(SDLK_ESCAPE);
    ASSERT_TRUE(dlg->ended());
    EXPECT_EQ(answerSent(), 0);
    seconds(20);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(sink.sent.size(), 1u);
}

TEST_F(MyVoteDlgTest, AgreeSendsOne) {
    clickChild(*dlg, CMyVoteDlg::kIdOk);
    ASSERT_TRUE(dlg->ended());
    EXPECT_EQ(answerSent(), 1);
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace zembla::test
