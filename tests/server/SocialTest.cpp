// Invitations, banish votes, the force banish and bad-user reports over a game
// world without sockets: a recording outbox, a manual clock, a fixed seed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "LobbyWorld.h"
#include "MatchWorld.h"
#include "core/SqliteAccountRepository.h"
#include "core/lobby/LobbyResidents.h"
#include "core/rooms/RoomCommands.h"
#include "core/social/BadUserReports.h"
#include "core/social/BanishVoteCommands.h"
#include "core/social/BanishVotes.h"
#include "core/social/Invitations.h"

namespace zembla::test {
namespace {

using namespace std::chrono_literals;

// A channel of one room: the match fixture with the banish votes kept.
class SocialTest : public ::testing::Test {
  protected:
    // The world reaches this fixture's vote table through this pointer. The tests read it with
    // size() and advance it with tickVotes. Members are built before the body runs, so votes
    // already exists here.
    SocialTest() { m.world().votes = &votes; }

    // The invitee's id is copied from the world, so the id and the serial agree unless a test
    // overwrites one. Room 1 is the room openRoom makes.
    MsgInvite invitation(int16_t invitee, int32_t room = 1) {
        MsgInvite i;
        i.inviteeSerial = invitee;
        i.inviteeId = m.user(invitee).info.userId;
        i.room = room;
        i.text.set("같이 해요");
        return i;
    }
    // The refusal names the inviter by serial and real id. The refuser fields are left for the
    // server to fill.
    MsgInviteRefused refusalTo(int16_t inviter, const char* text) {
        MsgInviteRefused r;
        r.inviterSerial = inviter;
        r.inviterId = m.user(inviter).info.userId;
        r.text.set(text);
        return r;
    }
    // The target is named only by id. The proposer is not set here; it comes from the sender
    // passed to ProposeBanish.
    MsgBanishVote vote(int16_t target, int16_t room = 1) {
        MsgBanishVote v;
        v.room = room;
        v.targetId = m.user(target).info.userId;
        v.reason.set("욕설이 심합니다");
        return v;
    }
    // A negative seat means the user is not in the room.
    bool seated(int16_t serial) { return m.room().seatOf(serial) >= 0; }
    // The server lines a user got, in order.
    std::vector<std::string> lines(int16_t serial) {
        std::vector<std::string> out;
        // Notices come back in the order the outbox recorded them, so back() is the latest line.
        for (const MsgNotice& n : m.out.to<MsgNotice>(serial)) out.emplace_back(n.text.view());
        return out;
    }
    // The clock moves first so that the tick sees the new time. Ticking first would miss a
    // deadline reached by this step.
    void tickVotes(std::chrono::milliseconds by) {
        m.clock.advance(by);
        votes.tick(m.world());
    }

    MatchWorld m;
    BanishVotes votes;
    // These are built after m, in declaration order, so all four users are in the world's lobby
    // before any test body runs.
    int16_t a = m.arrive("alpha"), b = m.arrive("bravo"), c = m.arrive("charlie"), d = m.arrive("delta");
};

TEST_F(SocialTest, InvitationCarriesTheRoomAndTheRealInviterAndItsRefusalGoesBack) {
    m.openRoom({a, b});
    MsgInvite forged = invitation(c);
    forged.inviter.userId.setBytes("delta");  // a forged inviter is replaced by the sender
    forged.inviter.serial = d;
    forged.pictures = 99;
    // The sender's own id and serial replace the forged inviter, and the room's picture count
    // replaces 99.
    ASSERT_TRUE(m.run(SendInvitation(a, forged)).ok);

    MsgInvite got;
    ASSERT_TRUE(m.out.only(c, got));
    EXPECT_EQ(got.inviter.userId.view(), "alpha");
    EXPECT_EQ(got.inviter.serial, a);
    EXPECT_EQ(got.room, 1);
    EXPECT_EQ(got.pictures, m.room().info.pictures);
    EXPECT_EQ(got.inviteeId.view(), "charlie");
    EXPECT_EQ(got.text.view(), "같이 해요");
    // Only the invitee receives the invitation.
    EXPECT_TRUE(m.out.to<MsgInvite>(d).empty());

    // Only the invited user may refuse, once; the refusal carries his own id.
    EXPECT_FALSE(m.run(RefuseInvitation(d, refusalTo(a, "싫어요"))).ok);
    ASSERT_TRUE(m.run(RefuseInvitation(c, refusalTo(a, "다음에요"))).ok);
    EXPECT_FALSE(m.run(RefuseInvitation(c, refusalTo(a, "또 싫어요"))).ok);
    MsgInviteRefused refused;
    ASSERT_TRUE(m.out.only(a, refused));
    EXPECT_EQ(refused.refuserId.view(), "charlie");
    EXPECT_EQ(refused.text.view(), "다음에요");

    // Accepting is the join road.
    ASSERT_TRUE(m.run(SendInvitation(a, invitation(c))).ok);
    EXPECT_TRUE(m.join(c).ok);
}

TEST_F(SocialTest, InvitationsThatCannotBeMadeAreRefusedToTheInviter) {
    int16_t e = m.arrive("echo");
    m.openRoom({a, b});
    struct Case {
        const char* what;
        MsgInvite invite;
        const char* text;  // nullptr: dropped without a word
    };
    MsgInvite unknown = invitation(c);
    unknown.inviteeSerial = 999;
    unknown.inviteeId.setBytes("nobody");
    // Each case clears the outbox first, so the refusals counted belong to it alone. bravo is
    // seated in the room, so he is not in the lobby. Inviting oneself sends nothing back.
    const Case cases[] = {
        {"room 0", invitation(c, 0), "초대할 수 없는 방입니다."},
        {"room -1", invitation(c, -1), "초대할 수 없는 방입니다."},
        {"another room", invitation(c, 7), "초대할 수 없는 방입니다."},
        {"invitee in a room", invitation(b), "[bravo]님은 대기실에 있지 않아 초대할 수 없습니다."},
        {"unknown invitee", unknown, "[nobody]님은 현재 접속중이 아닙니다."},
        {"himself", invitation(a), nullptr},
    };
    for (const Case& k : cases) {
        m.out.sent.clear();
        EXPECT_FALSE(m.run(SendInvitation(a, k.invite)).ok) << k.what;
        EXPECT_TRUE(m.out.to<MsgInvite>(c).empty()) << k.what;
        std::vector<MsgInviteRefused> got = m.out.to<MsgInviteRefused>(a);
        std::vector<std::string> texts;
        for (const MsgInviteRefused& r : got) texts.emplace_back(r.text.view());
        EXPECT_EQ(texts, k.text ? std::vector<std::string>{k.text} : std::vector<std::string>{}) << k.what;
    }
    // From the lobby nothing goes anywhere.
    m.out.sent.clear();
    // c is in the lobby with no room, so even no refusal is sent.
    EXPECT_FALSE(m.run(SendInvitation(c, invitation(e))).ok);
    EXPECT_TRUE(m.out.sent.empty());
    // A full room.
    m.room().info.maxPlayers = 2;
    EXPECT_FALSE(m.run(SendInvitation(a, invitation(c))).ok);
    EXPECT_EQ(m.out.to<MsgInviteRefused>(a).back().text.view(), "방이 가득 차서 초대할 수 없습니다.");
}

TEST_F(SocialTest, VoteGoesToTheRoomAndAMajorityKicksTheTargetForGood) {
    m.openRoom({a, b, c, d});
    // All four are sent the vote, the proposer and the target included.
    ASSERT_TRUE(m.run(ProposeBanish(a, vote(d))).ok);
    for (int16_t s : {a, b, c, d}) {
        MsgBanishVote got;
        ASSERT_TRUE(m.out.only(s, got)) << s;
        EXPECT_EQ(got.proposerId.view(), "alpha");
        EXPECT_EQ(got.targetId.view(), "delta");
        EXPECT_EQ(got.reason.view(), "욕설이 심합니다");
    }
    // The proposer and the target are not asked; b's agreement with the
    // proposer's makes two of three.
    EXPECT_FALSE(m.run(AnswerBanishVote(a, 1)).ok);
    EXPECT_FALSE(m.run(AnswerBanishVote(d, 0)).ok);
    EXPECT_TRUE(seated(d));
    // The voters are a, b and c. The proposer counts as yes, so b's yes makes two of three and the
    // kick happens at once. The vote is then gone, c's late answer fails, and d's banishment
    // outlasts the vote.
    ASSERT_TRUE(m.run(AnswerBanishVote(b, 1)).ok);
    EXPECT_FALSE(seated(d));
    EXPECT_EQ(m.out.to<MsgKicked>(d).size(), 1u);
    EXPECT_EQ(lines(c).back(), "[delta]님이 추방 투표로 강제 퇴장되었습니다.");
    EXPECT_EQ(votes.size(), 0u);
    EXPECT_FALSE(m.run(AnswerBanishVote(c, 1)).ok);
    EXPECT_EQ(m.join(d).reason, kJoinBanished);
}

TEST_F(SocialTest, VoteRejectedByTheOthersLeavesTheTarget) {
    m.openRoom({a, b, c, d});
    ASSERT_TRUE(m.run(ProposeBanish(a, vote(d))).ok);
    // A second answer from b is refused and does not change the count.
    ASSERT_TRUE(m.run(AnswerBanishVote(b, 0)).ok);
    EXPECT_FALSE(m.run(AnswerBanishVote(b, 1)).ok);  // one answer each
    EXPECT_EQ(votes.size(), 1u);
    // Two no of three voters cannot be outvoted, so the vote is rejected at once and the room is
    // free for a new one.
    ASSERT_TRUE(m.run(AnswerBanishVote(c, 0)).ok);
    EXPECT_EQ(votes.size(), 0u);
    EXPECT_TRUE(seated(d));
    EXPECT_EQ(lines(d).back(), "[delta]님에 대한 추방 투표가 부결되었습니다.");
    // A new vote may start once it is over.
    EXPECT_TRUE(m.run(ProposeBanish(b, vote(c))).ok);
}

TEST_F(SocialTest, UnansweredVoteCountsAsAgreementWhenTheTimeIsUp) {
    int16_t e = m.arrive("echo"), f = m.arrive("foxtrot");
    m.openRoom({a, b, c, d, e, f});
    // The voters are a to e, five in all. a counts as yes, and b and c say no. When time runs out
    // the silent d and e count as yes: three of five. One millisecond before the limit nothing has
    // happened.
    ASSERT_TRUE(m.run(ProposeBanish(a, vote(f))).ok);
    // Five votes: a, and b..e asked. Two say no, two stay silent.
    ASSERT_TRUE(m.run(AnswerBanishVote(b, 0)).ok);
    ASSERT_TRUE(m.run(AnswerBanishVote(c, 0)).ok);
    tickVotes(BanishVotes::kAnswerTime - 1ms);
    EXPECT_TRUE(seated(f));
    EXPECT_EQ(votes.size(), 1u);
    tickVotes(1ms);
    EXPECT_FALSE(seated(f));
    EXPECT_EQ(votes.size(), 0u);
}

// Those who left have no say: one of five voters leaves, two say no, and
// the vote is lost at once instead of the leaver's silence carrying it when
// the time is up.
TEST_F(SocialTest, VotersWhoLeaveTheRoomLoseTheirSay) {
    int16_t e = m.arrive("echo"), f = m.arrive("foxtrot");
    m.openRoom({a, b, c, d, e, f});
    ASSERT_TRUE(m.run(ProposeBanish(a, vote(f))).ok);
    // After d leaves four voters remain. Once b and c say no, a and e can reach at most two yes,
    // which is not a majority. The vote is then lost without waiting, and the later tick kicks
    // nobody.
    ASSERT_TRUE(m.run(LeaveRoom(d)).ok);
    EXPECT_EQ(votes.size(), 1u);
    EXPECT_FALSE(m.run(AnswerBanishVote(d, 1)).ok);
    ASSERT_TRUE(m.run(AnswerBanishVote(b, 0)).ok);
    EXPECT_EQ(votes.size(), 1u);
    ASSERT_TRUE(m.run(AnswerBanishVote(c, 0)).ok);
    EXPECT_EQ(votes.size(), 0u);
    EXPECT_EQ(lines(f).back(), "[foxtrot]님에 대한 추방 투표가 부결되었습니다.");
    tickVotes(BanishVotes::kAnswerTime);
    EXPECT_TRUE(seated(f));
}

// With four players, losing the proposer, the target or any voter ends the vote at once.
TEST_F(SocialTest, VoteEndsWhenAPlayerItNeedsLeaves) {
    struct Case {
        const char* what;
        int16_t leaver;
    };
    const Case cases[] = {{"the proposer", a}, {"the target", d}, {"a voter of four players", b}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m.openRoom({a, b, c, d});
        ASSERT_TRUE(m.run(ProposeBanish(a, vote(d))).ok);
        ASSERT_TRUE(m.run(LeaveRoom(k.leaver)).ok);
        EXPECT_EQ(votes.size(), 0u);
        // Nobody is taken out by what is left of it.
        tickVotes(BanishVotes::kAnswerTime);
        // Three remain after the leaver, and the tick finds no vote left to act on. Everyone still
        // seated then leaves, so the next case can open the room again.
        EXPECT_EQ(m.room().occupied(), 3);
        for (int16_t s : {a, b, c, d})
            if (m.user(s).place == Place::Room) ASSERT_TRUE(m.run(LeaveRoom(s)).ok);
    }
}

TEST_F(SocialTest, VoteRequestsThatBreakTheRulesAreRefusedWithAReason) {
    int16_t e = m.arrive("echo");
    m.openRoom({a, b, c});
    // Three players are too few. d joins to make four before the other cases.
    EXPECT_EQ(m.run(ProposeBanish(a, vote(c))).reason, kBanishTooFew);
    EXPECT_EQ(lines(a).back(), "4명 이상인 경우만 추방 투표가 가능합니다");
    ASSERT_TRUE(m.join(d).ok);
    struct Case {
        const char* what;
        int16_t from;
        MsgBanishVote request;
        int32_t reason;
    };
    const Case cases[] = {
        {"from the lobby", e, vote(a), kBanishNotInRoom},
        {"target in the lobby", a, vote(e), kBanishNoTarget},
        {"himself", a, vote(a), kBanishNoTarget},
        {"another room", a, vote(d, 5), kBanishWrongRoom},
    };
    // Each case is refused with its own reason, and none of them starts a vote.
    for (const Case& k : cases) EXPECT_EQ(m.run(ProposeBanish(k.from, k.request)).reason, k.reason) << k.what;
    EXPECT_EQ(votes.size(), 0u);
    MsgBanishVote longReason = vote(d);
    longReason.reason.set(std::string(41, 'x'));  // one byte more than the dialog lets through
    // A 41-byte reason still starts the vote, but only 40 bytes are relayed.
    ASSERT_TRUE(m.run(ProposeBanish(a, longReason)).ok);
    MsgBanishVote relayed;
    ASSERT_TRUE(m.out.only(b, relayed));
    EXPECT_EQ(relayed.reason.view(), std::string(40, 'x'));
    // A running vote blocks a second one, and e, who is in the lobby, cannot answer.
    EXPECT_EQ(m.run(ProposeBanish(b, vote(c))).reason, kBanishVoteRunning);
    EXPECT_FALSE(m.run(AnswerBanishVote(e, 1)).ok);  // not in the room
    // The target leaving ends the vote.
    ASSERT_TRUE(m.run(LeaveRoom(d)).ok);
    tickVotes(1s);
    EXPECT_EQ(votes.size(), 0u);
}

// b and c are the server's own players. The vote still stands at 1999 ms, and ticks of one second
// each must end it by 7999 ms. The test does not check which way it goes.
TEST_F(SocialTest, ServersOwnPlayersAnswerAVoteWellBeforeItsTime) {
    m.openRoom({a, b, c, d});
    m.user(b).resident = true;
    m.user(c).resident = true;
    ASSERT_TRUE(m.run(ProposeBanish(a, vote(d))).ok);
    tickVotes(1999ms);
    EXPECT_EQ(votes.size(), 1u);
    for (int i = 0; i < 6 && votes.size() == 1; ++i) tickVotes(1s);
    EXPECT_EQ(votes.size(), 0u) << "no answers within 8 s";
}

// Reports go to a database file of their own, read back with SQLite.
class ReportTest : public ::testing::Test {
  protected:
    // The gtest random seed gives each run its own file name. The file is removed first, so rows
    // from an earlier run are not counted. The store and the report limit are plugged into the
    // lobby world.
    ReportTest() {
        path_ =
            std::filesystem::temp_directory_path() /
            ("zembla-reports-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".db");
        std::filesystem::remove(path_);
        std::string error;
        EXPECT_TRUE(store.open(path_.string(), error)) << error;
        w.world.store = &store;
        w.world.reportLimit = &limit;
    }
    ~ReportTest() override {
        // The store is closed before its file is removed.
        store.close();
        std::filesystem::remove(path_);
    }

    MsgBadUserReport report(const char* reported = "bravo") {
        MsgBadUserReport r;
        r.notify = 1;
        r.room = 42;  // not where he is: the server takes his own place
        r.userId.setBytes("mallory");
        r.reportedId.setBytes(reported);
        r.reportedNickname.set("브라보");
        r.reason.set("욕설을 합니다");
        r.players.set("");
        r.chatLog.set(std::string(3990, 'x') + "ID : bravo(브라보)> 나쁜 말");
        return r;
    }
    std::vector<std::string> stored() {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(path_.string().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        // Each report becomes one '|'-joined row, oldest number first, so the string compares
        // equal to a single expected text.
        sqlite3_prepare_v2(
            db,
            "SELECT reporter_id || '|' || reported_id || '|' || reported_nickname || '|' || reason"
            " || '|' || room || '|' || length(chat) || '|' || notify FROM reports ORDER BY number",
            -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
    std::string lastLine(int16_t serial) {
        std::vector<MsgNotice> n = w.out.to<MsgNotice>(serial);
        // Empty when the user has no notice at all.
        return n.empty() ? "" : std::string(n.back().text.view());
    }

    LobbyWorld w;
    SqliteAccountRepository store;
    ReportLimit limit;
    std::filesystem::path path_;
};

TEST_F(ReportTest, ReportIsStoredUnderTheSendersOwnIdAndPlace) {
    int16_t a = w.arrive("alpha");
    w.arrive("bravo");
    ASSERT_TRUE(w.run(ReportBadUser(a, report())).ok);
    EXPECT_EQ(stored(), std::vector<std::string>{"alpha|bravo|브라보|욕설을 합니다|0|4000|1"});
    EXPECT_EQ(lastLine(a), "신고가 접수되었습니다. 확인 후 조치하겠습니다.");

    struct Case {
        const char* what;
        MsgBadUserReport request;
        int32_t reason;
    };
    MsgBadUserReport noReason = report();
    noReason.reason.set("");
    const Case cases[] = {
        {"no one reported", report(""), kReportNoTarget},
        {"himself", report("alpha"), kReportNoTarget},
        {"no reason", noReason, kReportNoReason},
    };
    // An hour passes so that the rate limit cannot explain these refusals. Each request fails for
    // its own reason, and none adds a row.
    w.clock.advance(std::chrono::milliseconds(3600000));
    for (const Case& k : cases) EXPECT_EQ(w.run(ReportBadUser(a, k.request)).reason, k.reason) << k.what;
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(ReportTest, ReportsAreLimitedToOneAMinuteAndThreeAnHour) {
    int16_t a = w.arrive("alpha");
    struct Step {
        std::chrono::seconds after;  // since the previous step
        int32_t reason;              // 0: stored
    };
    // Times from the start: 0 stored; 59 within a minute of it; 60 stored; 120 stored; 180 refused
    // with three already in the hour; 3599 still refused because the report at 0 is inside the
    // hour; 3601 stored once it has aged out. That makes four rows.
    const Step steps[] = {{0s, 0},  {59s, kReportTooSoon}, {1s, 0},
                          {60s, 0}, {60s, kReportTooMany}, {3600s - 181s, kReportTooMany},
                          {2s, 0}};
    size_t expected = 0;
    for (const Step& s : steps) {
        w.clock.advance(std::chrono::duration_cast<std::chrono::milliseconds>(s.after));
        EXPECT_EQ(w.run(ReportBadUser(a, report())).reason, s.reason) << s.after.count();
        if (s.reason == 0) ++expected;
    }
    EXPECT_EQ(stored().size(), expected);
    // A report at once after the last stored one is too soon, with the minute notice.
    EXPECT_EQ(w.run(ReportBadUser(a, report())).reason, kReportTooSoon);
    EXPECT_EQ(lastLine(a), "신고 후 1분간은 신고기능을 이용할 수 없습니다.");
}

TEST(ResidentInvitationTest, ResidentJoinsOrDeclinesWithinSixSeconds) {
    int joined = 0, declined = 0;
    // Each seed gives a different world. Across twelve seeds both outcomes must occur at least
    // once.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        LobbyWorld w(seed);
        LobbyResidents residents;
        residents.populate(w.world, 1);
        int16_t resident = 0;
        // The last resident found keeps its serial. 0 means none was found.
        w.users.forEach([&](const OnlineUser& u) { resident = u.resident ? u.serial : resident; });
        ASSERT_NE(resident, 0);
        int16_t human = w.arrive("human");
        RoomInfo room;
        room.title.set("같이 해요");
        room.maxPlayers = 4;
        room.pictures = 6;
        ASSERT_TRUE(w.run(CreateRoom(human, room)).ok);
        MsgInvite invite;
        invite.inviteeSerial = resident;
        invite.inviteeId = w.user(resident).info.userId;
        invite.room = 1;
        ASSERT_TRUE(w.run(SendInvitation(human, invite)).ok) << seed;
        // Twelve ticks of 500 ms span the six seconds the resident has to answer.
        for (int ms = 0; ms < 6000; ms += 500) {
            w.clock.advance(std::chrono::milliseconds(500));
            residents.tick(w.world);
        }
        // The resident is either seated in the room the human made, or sent exactly one non-empty
        // refusal.
        bool in = w.rooms.byNumber(1, 1, 1)->seatOf(resident) >= 0;
        std::vector<MsgInviteRefused> refusals = w.out.to<MsgInviteRefused>(human);
        // Answered once: in the room, or declined (he may still take a seat there later by himself).
        EXPECT_LE(refusals.size(), 1u) << seed;
        EXPECT_TRUE(in || refusals.size() == 1) << seed;
        for (const MsgInviteRefused& r : refusals) EXPECT_FALSE(r.text.empty()) << seed;
        joined += in && refusals.empty();
        declined += !refusals.empty();
    }
    EXPECT_GT(joined, 0);
    EXPECT_GT(declined, 0);
}

}  // namespace
}  // namespace zembla::test
