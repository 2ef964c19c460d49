// The banish proposal's targets, its refusals in their order and the bytes
// of the MSG_BANISH_VOTE it sends; the vote's fifteen-second countdown.
#include <gtest/gtest.h>

#include <cstring>

#include "model/banish/BanishProposal.h"
#include "net/MessageWriter.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {
namespace {

// Fills only seat t's id and nickname; seats left empty give no target.
void seat(GameRoom& room, int t, const char* id, const char* nickname) {
    room.seats()[t].user.userId.set(id);
    room.seats()[t].user.nickname.set(nickname);
}

TEST(BanishProposal, TargetsAreTheOtherSeatsAndOkRefusesInOrder) {
    GameRoom room;
    seat(room, 0, "me01", "나야");
    seat(room, 2, "kim", "철수");
    seat(room, 5, "lee", "영희");
    // Seat 0 ("me01") is not listed, so only seats 2 and 5 come back, in seat order.
    const std::vector<BanishTarget> targets = BanishProposal::targets(room);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].id, "kim");
    EXPECT_EQ(targets[1].id, "lee");

    using V = BanishProposal::Verdict;
    const BanishTarget gone{"park", "박씨"};
    struct Case {
        const BanishTarget* target;
        const char* reason;
        int people;
        V verdict;
        std::string_view text;
    };
    // Each case breaks one rule while the earlier ones hold, which pins check's order. The order
    // is no target, then empty reason, then a target not in the room (which also closes), then too
    // few people (3 fails where 4 passes). Only then comes Confirm, with empty text.
    const Case cases[] = {
        {nullptr, "욕설이 심합니다", 4, V::Refuse, BanishProposal::kChooseTarget},
        {&targets[0], "", 4, V::Refuse, BanishProposal::kGiveReason},
        {&gone, "욕설이 심합니다", 4, V::RefuseAndClose, BanishProposal::kGone},
        {&targets[0], "욕설이 심합니다", 3, V::Refuse, BanishProposal::kTooFew},
        {&targets[0], "욕설이 심합니다", 4, V::Confirm, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BanishProposal::Check got = BanishProposal::check(c.target, c.reason, room, c.people);
        EXPECT_EQ(got.verdict, c.verdict);
        EXPECT_EQ(got.text, c.text);
    }
}

TEST(BanishProposal, TheMessageIsEightyEightBytesWithIdsOfAtMostNineteen) {
    // The 21-byte id must come out as its first 19 bytes in the message.
    const BanishTarget target{"abcdefghijklmnopqrstu", "철수"};  // 21 bytes
    MsgBanishVote m = BanishProposal::message(0x1234, "me01", target, "게임진행을 방해합니다");
    MessageWriter w;
    ASSERT_TRUE(buildMessage(m, w));
    // A 16-byte header precedes the 88-byte body, so the body is read from w.data() + 16.
    ASSERT_EQ(w.length(), 16 + 88);
    const uint8_t* body = w.data() + 16;
    // 0x1234 fills the first four bytes little-endian: 34 12 00 00.
    EXPECT_EQ(body[0], 0x34);
    EXPECT_EQ(body[1], 0x12);
    EXPECT_EQ(body[2] | body[3], 0);
    // The body has fixed slots: sender id at 4, target id at 26 (cut to 19 bytes), reason at 46.
    // The 21 reason bytes are followed by zeros up to byte 88.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body + 4)), "me01");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(body + 26)), "abcdefghijklmnopqrs");
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(body + 46)), 21u) << "10 syllables, a blank: CP949";
    for (int i = 46 + 21; i < 88; ++i) EXPECT_EQ(body[i], 0) << i;
}

TEST(VoteCountdown, AgreesOnceAfterFifteenTicks) {
    VoteCountdown c;
    // The first kSeconds − 1 ticks return false and tick number kSeconds returns true. Later ticks
    // return false with left() at 0.
    for (int i = 1; i < VoteCountdown::kSeconds; ++i) EXPECT_FALSE(c.tick()) << i;
    EXPECT_TRUE(c.tick());
    EXPECT_FALSE(c.tick()) << "once only";
    EXPECT_EQ(c.left(), 0);
}

}  // namespace
}  // namespace zembla
