// The bad-user report: the reporter's refusals, count and cooldown and the
// bytes it sends, from the lobby and from a room; the report dialog's checks.
#include "ModerationHost.h"
#include "controls/CBmpCheckButton.h"
#include "controls/CComboBox.h"
#include "model/core/TickClock.h"
#include "report/BadUserReporter.h"
#include "report/CBadUserDlg.h"

namespace zembla::test {
namespace {

// The main window's one-minute timer, on a clock moved by hand.
struct ManualCooldown final : ReportCooldown {
    // The clock starts at 5000 ms and moves only when a test calls advance, so every time
    // difference in these tests is exact.
    ManualTickClock clock{5000};
    std::optional<uint32_t> startedAt;
    // coolingDown is false until startCooldown has run; after that it holds while fewer than 60000
    // ms have passed. For example, started at 5000 it is still true at 64999 and false at 65000.
    bool coolingDown() const override { return startedAt && clock.nowMs() - *startedAt < 60000; }
    void startCooldown() override { startedAt = clock.nowMs(); }
};

// The dialog answers what the test says; refusals are written down.
struct ScriptedDialogs final : ReportDialogs {
    // badUserDialog returns this value on every call, and an empty optional is handed back
    // unchanged.
    std::optional<BadUserChoice> answer;
    // shown keeps, in call order, a "dialog:" entry for each dialog opening and each message text,
    // so back() is the latest refusal; offered collects the id of every candidate passed to the
    // dialog.
    std::vector<std::string> shown, offered;
    std::optional<BadUserChoice> badUserDialog(std::string_view nickname,
                                               const std::vector<ReportableUser>& candidates) override {
        shown.push_back("dialog:" + std::string(nickname));
        for (const auto& c : candidates) offered.push_back(c.id);
        return answer;
    }
    void showMessage(std::string_view text) override { shown.emplace_back(text); }
};

class ReporterTest : public ::testing::Test {
  protected:
    SessionState session;
    BodySink sink;
    ChatReportLog history;
    GameRoom room;
    ScriptedDialogs dialogs;
    ManualCooldown cooldown;
    // Declared after the members it is given, so all of them exist when it is constructed. Tests
    // steer it by editing session, history, room, dialogs.answer and cooldown, and read the
    // outcome from sink, dialogs and session.reportCount.
    BadUserReporter reporter{session, sink, history, room, dialogs, cooldown};

    void SetUp() override {
        session.gameSlot = 1;
        session.connectionState = ConnectionState::Lobby;
        session.localUser.serial = 9;
        session.localUser.userId.set("me01");
        session.localUser.nickname.set("나야");
        // Two lines come from kim, one from the local user me01 and one from lee; the lobby test
        // expects exactly kim and lee as candidates.
        for (const char* l : {"ID : kim(철수)> 바보야\n", "ID : me01(나야)> 왜\n", "ID : kim(철수)> 멍청이\n",
                              "ID : lee(영희)> 그만해\n"})
            history.add(l);
        // By default the dialog answers with notify set, kim chosen and a reason, so every report
        // that reaches the dialog goes through.
        dialogs.answer = BadUserChoice{true, {"kim", "철수"}, "욕설을 합니다"};
    }
};

TEST_F(ReporterTest, ALobbyReportSendsItsBytesCountsAndStartsTheCooldown) {
    reporter.reportBadUser();
    // kim's two lines give a single candidate, and the local user's own line gives none.
    EXPECT_EQ(dialogs.offered, (std::vector<std::string>{"kim", "lee"}));
    ASSERT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(sink.sent[0].signal, MsgBadUserReport::kSignal);
    // The expected prefix is the notify flag, room number and local serial as 32-bit ints, then
    // the ids, nickname and reason in fixed 20, 20, 24 and 64-byte fields, then the players-text
    // length: 12 + 128 + 4 = 144 bytes.
    std::vector<uint8_t> want;
    putI32(want, 1);  // notify
    putI32(want, 0);  // the lobby's room
    putI32(want, 9);
    putField(want, "me01", 20);
    putField(want, "kim", 20);
    putField(want, "\xC3\xB6\xBC\xF6", 24);                                   // 철수 in CP949
    putField(want, "\xBF\xE5\xBC\xB3\xC0\xBB \xC7\xD5\xB4\xCF\xB4\xD9", 64);  // 욕설을 합니다
    putI32(want, 0);                                                          // no players from the lobby
    const std::vector<uint8_t>& got = sink.sent[0].body;
    // At least one byte of chat text must follow the 32-bit chat length.
    ASSERT_GT(got.size(), want.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + long(want.size())), want);
    int32_t chatLength = 0;
    // The chat length is read in host byte order and must equal the bytes left after it.
    std::memcpy(&chatLength, got.data() + want.size(), 4);
    EXPECT_EQ(size_t(chatLength), got.size() - want.size() - 4) << "the chat text fills the rest";
    EXPECT_EQ(session.reportCount, 1);
    EXPECT_TRUE(cooldown.coolingDown());
}

TEST_F(ReporterTest, ASecondReportWithinAMinuteAndAFourthInARunAreRefused) {
    reporter.reportBadUser();
    // 59999 ms after the first report, one short of the minute, so the cooldown still refuses and
    // nothing is sent.
    cooldown.clock.advance(59999);
    reporter.reportBadUser();
    EXPECT_EQ(dialogs.shown.back(), BadUserReport::kCoolingDown);
    EXPECT_EQ(sink.sent.size(), 1u);
    // Exactly 60000 ms have now passed, so this second report is accepted, and the next one after
    // another minute is the third.
    cooldown.clock.advance(1);
    reporter.reportBadUser();
    cooldown.clock.advance(60000);
    reporter.reportBadUser();
    EXPECT_EQ(sink.sent.size(), 3u);
    // The cooldown is long over, but the count stays at 3 and time alone does not lower it, so the
    // fourth report is refused.
    cooldown.clock.advance(600000);
    dialogs.shown.clear();
    reporter.reportBadUser();
    // The refusal comes before the dialog: shown holds only the message and no "dialog:" entry.
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{std::string(BadUserReport::kTooMany)});
    EXPECT_EQ(sink.sent.size(), 3u);
    EXPECT_EQ(session.reportCount, 3);
}

TEST_F(ReporterTest, FromARoomItNamesTheRoomAndTwoPlayersAndASilentHistoryIsTooShort) {
    session.connectionState = ConnectionState::GameRoom;
    session.currentRoom.room = 12;
    room.seats()[1].user.userId.set("kim");
    room.seats()[1].user.nickname.set("kim");
    room.seats()[2].user.userId.set("lee");
    room.seats()[2].user.nickname.set("lee");
    reporter.reportBadUser();
    ASSERT_EQ(sink.sent.size(), 1u);
    // The room number 12 sits little-endian in the second 32-bit int.
    EXPECT_EQ(std::vector<uint8_t>(sink.sent[0].body.begin() + 4, sink.sent[0].body.begin() + 8),
              (std::vector<uint8_t>{12, 0, 0, 0}));
    // Seated players are written as id(nickname), joined by commas; 17 bytes here.
    const std::string players = "kim(kim),lee(lee)";
    const auto& body = sink.sent[0].body;
    // 140 = three 32-bit ints plus the 20, 20, 24 and 64-byte fields; the players-text length sits
    // there and the text starts four bytes later. Only its low byte is compared.
    const size_t at = 12 + 20 + 20 + 24 + 64;
    EXPECT_EQ(body[at], players.size());
    EXPECT_EQ(std::string(body.begin() + long(at) + 4, body.begin() + long(at + 4 + players.size())),
              players);

    history.clear();
    history.add("ID : kim(kim)> a\n");
    // Clearing startedAt lifts the cooldown the first report started, so the refusal below comes
    // from the history check and not the cooldown.
    cooldown.startedAt.reset();
    reporter.reportBadUser();
    EXPECT_EQ(dialogs.shown.back(), BadUserReport::kTooShortRoom);
    EXPECT_EQ(sink.sent.size(), 1u);
    EXPECT_EQ(session.reportCount, 1) << "nothing sent, nothing counted";
}

TEST_F(ReporterTest, NoCandidatesNoDialog) {
    history.clear();
    // Only the local user has spoken, so there is no candidate and the message appears without the
    // dialog ever opening.
    history.add("ID : me01(나야)> 혼잣말\n");
    reporter.reportBadUser();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{std::string(BadUserReport::kNobody)});
}

class BadUserDlgTest : public ModerationHost {
  protected:
    // confirmed is what the warning callback answers, and asked counts how often it was called, so
    // a test can tell whether the warning came up at all.
    bool confirmed = true;
    int asked = 0;
    std::unique_ptr<CBadUserDlg> dlg;
    void SetUp() override {
        ModerationHost::SetUp();
        // Messages go to the host's recorder; the lambda stands in for the yes/no warning.
        dlg = std::make_unique<CBadUserDlg>(*font, CBadUserDlg::Services{recordMessages(), [this] {
                                                                             ++asked;
                                                                             return confirmed;
                                                                         }});
        // The second candidate has an empty id; the OK checks must catch that.
        ASSERT_TRUE(dlg->open(host.windows(), host.windows().desktop().rect(), "나야",
                              {{"kim", "철수"}, {"", "유령"}}));
        // Draining the loop lets the dialog finish opening before any clicks.
        host.loop().drain();
    }
    // Clears and focuses the reason box, then types through text(), so the box's own byte limit
    // applies as with real typing.
    void typeReason(const std::string& s) {
        auto* reason = childOf<CEditBox>(*dlg, CBadUserDlg::kIdReason);
        reason->setText("");
        reason->setFocus();
        text(s);
    }
};

TEST_F(BadUserDlgTest, OkChecksTheChoiceTheReasonAndTheIdThenAsksTheWarning) {
    auto* combo = childOf<CComboBox>(*dlg, CBadUserDlg::kIdCandidates);
    // Three items: the prompt, which is also the starting text, plus the two candidates.
    ASSERT_EQ(combo->itemCount(), 3);
    EXPECT_EQ(combo->text(), CBadUserDlg::kPrompt);
    EXPECT_EQ(childOf<CEditBox>(*dlg, CBadUserDlg::kIdMyNickname)->text(), "나야");

    typeReason("욕설을 합니다");
    // The reason is already long enough here; the refusal comes from no user having been chosen.
    clickChild(*dlg, CBadUserDlg::kIdOk);
    EXPECT_EQ(messages.back(), BadUserReport::kChooseUser);
    combo->select(2);
    // Item 2 is the candidate with the empty id.
    clickChild(*dlg, CBadUserDlg::kIdOk);
    EXPECT_EQ(messages.back(), BadUserReport::kNoId);
    combo->select(1);
    // A 3-byte reason is refused while a 4-byte one is later accepted, so the least accepted
    // length is four.
    typeReason("abc");
    clickChild(*dlg, CBadUserDlg::kIdOk);
    EXPECT_EQ(messages.back(), BadUserReport::kGiveReason);
    EXPECT_FALSE(dlg->ended());
    // Every refusal so far came before the warning callback.
    EXPECT_EQ(asked, 0);

    typeReason("abcd");
    confirmed = false;
    clickChild(*dlg, CBadUserDlg::kIdOk);
    ASSERT_TRUE(dlg->ended());
    EXPECT_EQ(dlg->result(), CBadUserDlg::kIdCancel) << "no at the warning cancels the report";
    EXPECT_EQ(asked, 1);
    // The warning adds no message of its own, so only the three refusals were recorded.
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(BadUserDlgTest, YesAtTheWarningEndsWithTheChoice) {
    childOf<CComboBox>(*dlg, CBadUserDlg::kIdCandidates)->select(1);
    typeReason(std::string(30, 'x'));
    // 30 + 20 + 20 = 70 bytes are typed; the box keeps only the first 60.
    for (int i = 0; i < 2; ++i) text(std::string(20, 'x'));  // 70 typed
    clickBox(*dlg, CBadUserDlg::kIdNotify);
    clickChild(*dlg, CBadUserDlg::kIdOk);
    ASSERT_TRUE(dlg->ended());
    EXPECT_EQ(dlg->result(), CBadUserDlg::kIdOk);
    EXPECT_EQ(dlg->choice().user, (ReportableUser{"kim", "철수"}));
    EXPECT_EQ(dlg->choice().reason, std::string(60, 'x')) << "the reason box takes 60 bytes";
    EXPECT_TRUE(dlg->choice().notify);
}

}  // namespace
}  // namespace zembla::test
