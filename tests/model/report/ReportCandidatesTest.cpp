// The report's candidates read from the chat history and the report's rules:
// who may report, what OK accepts, and the message built from the history.
#include <gtest/gtest.h>

#include <cstring>

#include "model/report/BadUserReport.h"
#include "model/report/ReportCandidates.h"

namespace zembla {
namespace {

// Builds a history from the given lines in order.
ChatReportLog historyOf(std::initializer_list<const char*> lines) {
    ChatReportLog log;
    for (const char* l : lines) log.add(l);
    return log;
}

TEST(ReportCandidates, OwnLinesAndSentWhispersAddNobodyAndAUserIsListedOnceUnderHisLaterName) {
    const ChatReportLog log = historyOf({
        "ID : kim(철수)> 안녕\n",
        "ID : me01(나야)> 반가워\n",         // my own line
        "(귓말) : me01(나야)> 비밀\n",       // a whisper I sent
        "귓말: ID : lee(영희)> 조용히\n",    // a whisper I received
        "## ID: park(박씨)> 입장\n",         // the room's announcement form
        "ID : kim(철수2)> 이름을 바꿨어\n",  // kim under a second nickname
        "ID : lee(영희)> 또\n",              // the same pair again: nothing moves
        "no marker here\n",
        "ID : broken(no close\n",
    });
    // Lines from me01, whether spoken or sent as a whisper, add nobody. A received whisper and the
    // ## form both count. A repeated id with the same nickname keeps its place, while kim's new
    // nickname moves him to the end as 철수2. Unmarked and unclosed lines are skipped.
    const std::vector<ReportableUser> got = ReportCandidates::collect(log, "me01");
    EXPECT_EQ(got, (std::vector<ReportableUser>{{"lee", "영희"}, {"park", "박씨"}, {"kim", "철수2"}}));
}

TEST(ReportCandidates, FieldsAreCutToTwentyBytesNeverInsideACharacter) {
    const ChatReportLog log = historyOf({"ID : abcdefghijklmnopqrstuvwxyz(가나다라마바사아자차카)> x\n"});
    const std::vector<ReportableUser> got = ReportCandidates::collect(log, "me");
    ASSERT_EQ(got.size(), 1u);
    // The 26 letters are cut to the first 20. The nickname's 11 two-byte syllables, 22 bytes, are
    // cut to 10 so that no character is split.
    EXPECT_EQ(got[0].id, "abcdefghijklmnopqrst");
    EXPECT_EQ(got[0].nickname, "가나다라마바사아자차");  // 10 syllables, 20 CP949 bytes
}

TEST(BadUserReport, OpeningIsRefusedDuringTheCooldownAfterThreeReportsAndWithoutCandidates) {
    struct Case {
        bool cooling;
        int sent;
        size_t candidates;
        std::optional<std::string_view> refusal;
    };
    // The cases show the precedence: cooling down beats too many, and too many beats nobody. Two
    // sent reports still allow a third.
    const Case cases[] = {
        {false, 0, 1, std::nullopt},
        {true, 0, 1, BadUserReport::kCoolingDown},
        {false, 2, 1, std::nullopt},
        {false, 3, 1, BadUserReport::kTooMany},  // the fourth, whatever the cooldown
        {true, 3, 1, BadUserReport::kCoolingDown},
        {false, 3, 0, BadUserReport::kTooMany},
        {false, 0, 0, BadUserReport::kNobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cooling << " " << c.sent << " " << c.candidates);
        EXPECT_EQ(BadUserReport::openRefusal(c.cooling, c.sent, c.candidates), c.refusal);
    }
}

TEST(BadUserReport, OkWantsAChosenUserWithAnIdAndAReasonOfFourBytes) {
    const ReportableUser kim{"kim", "철수"}, nameless{"", "유령"};
    // Without a chosen user nothing else is checked. A user with an empty id gets kNoId. The
    // reason needs at least four bytes, so "abc" and one two-byte syllable fail, while "abcd" and
    // two syllables pass.
    EXPECT_EQ(BadUserReport::okRefusal(nullptr, "욕설을 합니다"), BadUserReport::kChooseUser);
    EXPECT_EQ(BadUserReport::okRefusal(&kim, "abc"), BadUserReport::kGiveReason);
    EXPECT_EQ(BadUserReport::okRefusal(&kim, "욕"), BadUserReport::kGiveReason);  // 2 bytes
    EXPECT_EQ(BadUserReport::okRefusal(&kim, "abcd"), std::nullopt);
    EXPECT_EQ(BadUserReport::okRefusal(&kim, "욕설"), std::nullopt);  // 4 bytes
    EXPECT_EQ(BadUserReport::okRefusal(&nameless, "욕설을 합니다"), BadUserReport::kNoId);
}

TEST(BadUserReport, AShortHistoryIsNotSentAndALongOneKeepsItsNewest4000Bytes) {
    UserInfo me;
    me.serial = 9;
    me.userId.set("me01");
    const BadUserChoice choice{true, {"kim", "철수"}, "욕설"};
    // Four newline-ended lines are enough. Three are not, and neither are four lines without
    // newlines.
    EXPECT_TRUE(
        BadUserReport::build(choice, historyOf({"a\n", "b\n", "c\n", "ID : kim(철수)> 나쁜말\n"}), me, {}))
        << "four lines of ten bytes are enough";
    EXPECT_FALSE(BadUserReport::build(choice, historyOf({"a\n", "b\n", "ID : kim(철수)> 나쁜말\n"}), me, {}));
    EXPECT_FALSE(BadUserReport::build(choice, historyOf({"a", "b", "c", "d"}), me, {}));

    ChatReportLog log;
    // Eighty long lines exceed kTextMax, so only the newest bytes are kept.
    for (int i = 0; i < 80; ++i)
        log.add("ID : kim(철수)> 가나다라마바사아자차카타파하가나다라마바사아자차카\n");
    const std::optional<MsgBadUserReport> m = BadUserReport::build(choice, log, me, {});
    ASSERT_TRUE(m);
    uint8_t wire[BadUserReport::kTextMax];
    const size_t n = m->chatLog.toWire(wire);
    EXPECT_LE(n, BadUserReport::kTextMax);
    // Cutting on a whole two-byte character can leave one byte of room unused, hence the kTextMax
    // - 1 floor.
    EXPECT_GE(n, BadUserReport::kTextMax - 1) << "cut on a whole character";
    EXPECT_TRUE(m->chatLog.view().ends_with("파하가나다라마바사아자차카\n"));
    // No place was given, so no players are named.
    EXPECT_EQ(m->players.view(), "");
}

TEST(BadUserReport, FromARoomThePlayersOfTheFirstTwoOtherSeatsAreNamed) {
    UserInfo a, b;
    a.userId.set("kim"), a.nickname.set("철수");
    b.userId.set("lee"), b.nickname.set("영희");
    BadUserReport::Place both{7, {&a, &b}}, oneEmpty{7, {&a, nullptr}};
    // Each seat becomes nickname(id), joined by commas, and an empty seat is skipped.
    EXPECT_EQ(BadUserReport::playersText(both), "철수(kim),영희(lee)");
    EXPECT_EQ(BadUserReport::playersText(oneEmpty), "철수(kim)");
}

}  // namespace
}  // namespace zembla
