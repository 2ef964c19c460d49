// Every message the client sends (C→S and relayed both ways), built from its
// fields through MessageWriter, against bytes written out by hand.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "Fixtures.h"
#include "MessageSupport.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {
namespace {

using test::builtBody;
using test::ByteBuilder;
using test::kHageupCp949;
using test::kMyeongCp949;

// One row of the byte table. The signal feeds the coverage test below, the name labels a failing
// comparison, and built and expected are the two bodies that must match byte for byte.
struct Case {
    int16_t signal;
    const char* name;
    std::vector<uint8_t> built;
    std::vector<uint8_t> expected;
};

// Reads M::kSignal and M::kName, so every message type listed must expose both. The body is built
// here, when the case is made, and only compared later inside the test.
template <class M>
Case make(const M& m, const ByteBuilder& expected) {
    return {M::kSignal, M::kName, builtBody(m), expected.bytes()};
}

// Shared shape for messages carrying room, seat and a user id: two 32-bit integers, then the id
// padded to 20 bytes. For example, seatId<MsgRoomLeave>(42, 1234) expects 42, 1234 and "tester01"
// followed by twelve padding bytes.
template <class M>
Case seatId(int32_t room, int32_t seat) {
    M m;
    m.room = room;
    m.seat = seat;
    m.userId.set("tester01");
    return make(m, ByteBuilder().i32(room).i32(seat).field("tester01", 20));
}

// For messages whose whole body is one 32-bit value.
template <class M>
Case flag(int32_t value) {
    M m;
    m.value = value;
    return make(m, ByteBuilder().i32(value));
}

// The expected builder is empty, so the message must write a body of zero bytes.
template <class M>
Case empty() {
    return make(M{}, ByteBuilder());
}

std::vector<Case> loginCases() {
    std::vector<Case> cases;
    cases.push_back(make(MsgMasterLogin{}, ByteBuilder().i32(-1)));  // no group: -1

    {
        MsgLogin m;
        m.info.localAddress.set("127.0.0.1");
        m.info.hostAddress.set("10.1.2.3");
        // The field holds the port already raised by 20000, and the expected bytes carry that sum,
        // 60123, unchanged.
        m.info.localPortPlus20000 = 20000 + 40123;
        m.info.siteCode = -1;
        ServerAssignment s;
        s.a = 0x01020304;
        s.b = -2;
        s.c = 3;
        s.d = 4;
        s.e = 5;
        m.info.setAssignment(s);
        m.info.setMachineId("MACHINE-ID-0123456789-ABCDEFGHIJK");  // 33 bytes: 32 kept
        static const uint8_t auth[] = {'A', 'U', 'T', 'H', '=', 'x'};
        static const uint8_t data[] = {'D', 'A', 'T', 'A'};
        static const uint8_t cp[] = {'C', 'P'};
        m.setCookies({auth, 6}, {data, 4}, {cp, 2});
        ByteBuilder b;
        // The body opens with 32 zero bytes, then two 20-byte address fields and the port. Next
        // come the three cookie lengths taken from setCookies (6, 4, 2), then the site code.
        b.zeros(32).field("127.0.0.1", 20).field("10.1.2.3", 20).i32(60123).i32(6).i32(4).i32(2).i32(-1);
        // Field a is 32-bit and b to e are 16-bit. Up to here the header is 32 + 40 + 4 + 12 + 4 +
        // 4 + 8 + 32 = 136 bytes, the size the empty-cookie test relies on.
        b.i32(0x01020304).i16(-2).i16(3).i16(4).i16(5).raw("MACHINE-ID-0123456789-ABCDEFGHIJ");
        // The cookies follow in order with no separators or terminators, so only the lengths at
        // fixed offsets 76 to 88 tell them apart.
        b.raw("AUTH=x").raw("DATA").raw("CP");
        cases.push_back(make(m, b));
    }
    cases.push_back([] {
        MsgLogout m;
        m.serial = 1234;
        m.userId.set("tester01");
        return make(m, ByteBuilder().i32(1234).field("tester01", 20));
    }());
    cases.push_back(empty<MsgKeepalive>());
    {
        MsgChannelEnter m;
        ByteBuilder ticket;
        // Byte i is 0xF0 - 7i, ending at 51 for i = 27, so all 28 bytes differ and a shifted or
        // reordered copy shows up. The same builder is both the ticket's source and the expected
        // body, so the message must write the ticket verbatim.
        for (int i = 0; i < 28; ++i) ticket.u8(static_cast<uint8_t>(0xF0 - i * 7));
        std::memcpy(&m.ticket, ticket.bytes().data(), 28);
        cases.push_back(make(m, ticket));
    }
    {
        MsgChannelRequest m;
        m.group = 2;
        m.channel = 5;
        cases.push_back(make(m, ByteBuilder().i32(2).i32(5)));
    }
    {
        MsgFindUser m;
        // The search is given as source text but expected as the kHageupCp949 bytes in a 24-byte
        // field. The writer therefore converts the text before padding it.
        m.search.set("하급탐정");
        cases.push_back(make(m, ByteBuilder().field(kHageupCp949, 24)));
    }
    cases.push_back(empty<MsgChannelListRequest>());
    return cases;
}

std::vector<Case> lobbyCases() {
    std::vector<Case> cases;
    cases.push_back(empty<MsgUserListRequest>());
    cases.push_back(empty<MsgRoomListRequest>());
    {
        MsgProfileRequest m;
        m.serial = 99;
        m.userId.set("other");
        cases.push_back(make(m, ByteBuilder().i32(99).field("other", 20)));
    }
    {
        MsgChat m;
        m.senderId.set("tester01");
        m.text.set("안녕 명탐정");
        // The length that follows counts converted bytes, not typed characters: 4 + 1 + 6 = 11.
        // That sum holds only if kMyeongCp949 is six bytes long.
        std::string text = "\xBE\xC8\xB3\xE7 " + kMyeongCp949;
        // A chat line is the sender field, a 16-bit length and the raw text, with no terminator.
        cases.push_back(make(m, ByteBuilder().field("tester01", 20).i16(11).raw(text)));
    }
    {
        MsgWhisper m;
        m.senderId.set("tester01");
        m.senderNickname.set("하급탐정");
        // A receiver serial of -1 must pass through unchanged as four bytes.
        m.receiverSerial = -1;
        m.receiverNickname.set("명탐정");
        m.text.set("hi");
        cases.push_back(make(m, ByteBuilder()
                                    .field("tester01", 20)
                                    .field(kHageupCp949, 24)
                                    .i32(-1)
                                    .field(kMyeongCp949, 24)
                                    .i16(2)
                                    .raw("hi")));
    }
    cases.push_back(flag<MsgWhisperRefusalMode>(1));
    cases.push_back(flag<MsgBanishVoteAnswer>(0));
    {
        MsgBadUserReport m;
        m.notify = 1;
        m.room = 7;
        m.serial = 1234;
        m.userId.set("tester01");
        m.reportedId.set("rude");
        m.reportedNickname.set("명탐정");
        m.reason.set("욕설");
        m.players.set("A(a),B(b)");
        m.chatLog.set("line1\nline2");
        // The reason takes a 64-byte field. Players and chat log each carry a 32-bit length: 9 and
        // 11, where the newline counts as one byte.
        cases.push_back(make(m, ByteBuilder()
                                    .i32(1)
                                    .i32(7)
                                    .i32(1234)
                                    .field("tester01", 20)
                                    .field("rude", 20)
                                    .field(kMyeongCp949, 24)
                                    .field("\xBF\xE5\xBC\xB3", 64)
                                    .i32(9)
                                    .raw("A(a),B(b)")
                                    .i32(11)
                                    .raw("line1\nline2")));
    }
    return cases;
}

std::vector<Case> roomCases() {
    std::vector<Case> cases;
    {
        MsgRoomInfoRequest m;
        m.room = 42;
        cases.push_back(make(m, ByteBuilder().i32(42)));
    }
    {
        MsgRoomCreate m;
        m.room = test::sampleRoom();
        // After the sample room's own bytes the message writes one more 32-bit zero.
        cases.push_back(make(m, ByteBuilder().raw(test::sampleRoomBytes()).i32(0)));
    }
    {
        MsgRoomJoin m;
        m.room = 42;
        m.serial = 1234;
        m.userId.set("tester01");
        m.password.set("12345");  // five typed bytes: the field keeps four and its NUL
        // The password field is 5 bytes wide, so "12345" is written as "1234" plus padding.
        cases.push_back(make(m, ByteBuilder().i32(42).i32(1234).field("tester01", 20).field("1234", 5)));
    }
    cases.push_back(seatId<MsgRoomLeave>(42, 1234));
    {
        MsgForceBanish m;
        m.userId.set("rude");
        cases.push_back(make(m, ByteBuilder().field("rude", 20)));
    }
    cases.push_back(flag<MsgInviteWindow>(1));
    {
        MsgInvite m;
        m.inviteeSerial = 55;
        m.inviteeId.set("friend");
        m.room = 42;
        m.password.set("4321");
        m.pictures = 10;
        m.itemMode = 1;
        m.gameMode = 0;
        m.timeLimit = 3;
        m.inviter = test::sampleUser();
        m.text.set("같이 해요");
        // Unlike the chat messages, the invitation's text length is 32-bit. The inviter is the
        // sample user's bytes, placed between the four settings and the text.
        cases.push_back(make(m, ByteBuilder()
                                    .i32(55)
                                    .field("friend", 20)
                                    .i32(42)
                                    .field("4321", 5)
                                    .i32(10)
                                    .i32(1)
                                    .i32(0)
                                    .i32(3)
                                    .raw(test::sampleUserBytes())
                                    .i32(9)
                                    .raw("\xB0\xB0\xC0\xCC \xC7\xD8\xBF\xE4")));
    }
    {
        MsgInviteRefused m;
        m.inviterSerial = 1234;
        m.inviterId.set("tester01");
        m.refuserId.set("friend");
        // The trailing 32-bit zero comes from no field that the test sets.
        cases.push_back(make(m, ByteBuilder().i32(1234).field("tester01", 20).field("friend", 20).i32(0)));
    }
    {
        MsgBanishVote m;
        m.room = 42;
        m.proposerId.set("tester01");
        m.targetId.set("rude");
        m.reason.set("방해");
        // The room here is 16-bit followed by two zero bytes, and the proposer and reason fields
        // are 22 and 42 bytes wide instead of the usual 20.
        cases.push_back(make(m, ByteBuilder()
                                    .i16(42)
                                    .zeros(2)
                                    .field("tester01", 22)
                                    .field("rude", 20)
                                    .field("\xB9\xE6\xC7\xD8", 42)));
    }
    return cases;
}

std::vector<Case> gameCases() {
    std::vector<Case> cases;
    {
        MsgShopNotify m;
        m.itemNumber = 31337;
        // A 32-bit zero comes before the item number.
        cases.push_back(make(m, ByteBuilder().i32(0).i32(31337)));
    }
    {
        MsgGameLeaveReserve m;
        m.room = 42;
        m.seat = 3;
        m.userId.set("tester01");
        m.value = 1;
        cases.push_back(make(m, ByteBuilder().i32(42).i32(3).field("tester01", 20).i32(1)));
    }
    {
        MsgRoomChat m;
        m.room = 42;
        m.senderId.set("tester01");
        m.text.set("gg");
        // One zero byte separates the id from the 16-bit length, which puts the length at offset 4
        // + 20 + 1 = 25.
        cases.push_back(make(m, ByteBuilder().i32(42).field("tester01", 20).u8(0).i16(2).raw("gg")));
    }
    {
        MsgRoomOptionsRequest m;
        m.room = 42;
        m.seat = 0;
        m.userId.set("tester01");
        m.pictures = 8;
        m.itemMode = 1;
        m.gameMode = 1;
        m.timeLimit = 2;
        m.layout = 1;
        cases.push_back(
            make(m, ByteBuilder().i32(42).i32(0).field("tester01", 20).i32(8).i32(1).i32(1).i32(2).i32(1)));
    }
    cases.push_back(seatId<MsgGameStartRequest>(42, 0));
    {
        MsgMagicEyeRequest m;
        m.room = 42;
        m.seat = 5;
        // The seat is a single byte after the 32-bit room.
        cases.push_back(make(m, ByteBuilder().i32(42).u8(5)));
    }
    {
        MsgTeam m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.value = 3;
        cases.push_back(make(m, ByteBuilder().i32(42).i32(2).field("tester01", 20).i32(3)));
    }
    {
        MsgFound m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.picture = 9;
        m.score = 14;
        m.found = 3;
        m.difference = 4;
        m.x = -3;
        m.y = 511;
        // Room and seat are 16-bit, the four counters are one byte each, and the point is two
        // signed 16-bit values. That makes 2 + 2 + 20 + 4 + 4 = 32 bytes, and x = -3 checks the
        // sign.
        cases.push_back(make(
            m, ByteBuilder().i16(42).i16(2).field("tester01", 20).u8(9).u8(14).u8(3).u8(4).i16(-3).i16(511)));
    }
    cases.push_back(seatId<MsgMiss>(42, 2));
    {
        MsgFlyItem m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.item = 11;
        m.targetSeat = 4;
        m.targetId.set("friend");
        cases.push_back(
            make(m, ByteBuilder().i16(42).i16(2).field("tester01", 20).u8(11).u8(4).field("friend", 20)));
    }
    {
        MsgItemUse m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.item = 7;
        m.targetSeat = 1;
        cases.push_back(make(m, ByteBuilder().i16(42).i16(2).field("tester01", 20).u8(7).u8(1)));
    }
    {
        MsgEffectEnd m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.effect = 6;
        // The one-byte effect is followed by three zero bytes.
        cases.push_back(make(m, ByteBuilder().i16(42).i16(2).field("tester01", 20).u8(6).zeros(3)));
    }
    cases.push_back(seatId<MsgItemBlocked>(42, 2));
    {
        MsgItemReflected m;
        m.room = 42;
        m.seat = 2;
        m.userId.set("tester01");
        m.targetId.set("friend");
        m.item = 15;
        // Unlike the fly and use messages, this one writes room and seat as 32-bit values.
        cases.push_back(
            make(m, ByteBuilder().i32(42).i32(2).field("tester01", 20).field("friend", 20).u8(15)));
    }
    cases.push_back(seatId<MsgPlayerFinished>(42, 2));
    {
        MsgDownloadProgress m;
        m.room = 42;
        m.seat = 2;
        m.downloaded = 6;
        // Both seat and progress are single bytes.
        cases.push_back(make(m, ByteBuilder().i32(42).u8(2).u8(6)));
    }
    return cases;
}

std::vector<Case> allCases() {
    std::vector<Case> all;
    // All four builders share one function type, so the braced list deduces a list of function
    // pointers. Each call returns a fresh vector whose cases are moved out.
    for (auto part : {loginCases, lobbyCases, roomCases, gameCases})
        for (Case& c : part()) all.push_back(std::move(c));
    return all;
}

TEST(OutgoingMessages, EveryMessageTheClientSendsIsByteExact) {
    for (const Case& c : allCases()) {
        // Tags any failing comparison with the message's name, since one test walks every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.built, c.expected);
    }
}

TEST(OutgoingMessages, TheTableCoversEverySentMessage) {
    std::set<int16_t> tested;
    for (const Case& c : allCases()) tested.insert(c.signal);
    for (const MessageInfo& m : messageCatalogue()) {
        // Any message not marked ToClient, including those relayed both ways, must have exactly
        // one row, and a ToClient message must have none. A missing row or a stray one fails and
        // prints the name and signal.
        bool sent = m.direction != Direction::ToClient;
        EXPECT_EQ(tested.count(m.signal) == 1, sent) << m.name << " " << m.signal;
    }
}

TEST(OutgoingMessages, LoginWithAnEmptyCpCookieCarriesNoBytesForIt) {
    MsgLogin m;
    static const uint8_t auth[] = {'a', 'u', 't', 'h'};
    static const uint8_t data[] = {'d', 'a', 't', 'a', '!'};
    // The empty third cookie must still write its zero length but add no bytes.
    m.setCookies({auth, 4}, {data, 5}, {});
    std::vector<uint8_t> body = builtBody(m);
    // 136 header bytes plus 4 and 5 cookie bytes; an empty CP cookie adds nothing.
    ASSERT_EQ(body.size(), 136u + 4 + 5);
    EXPECT_EQ(ByteBuilder().i32(4).i32(5).i32(0).bytes(),
              std::vector<uint8_t>(body.begin() + 76, body.begin() + 88));
    EXPECT_EQ(std::string(body.begin() + 136, body.end()), "authdata!");
}

TEST(OutgoingMessages, LoginRefusesCookiesThatDisagreeWithTheirLengths) {
    MsgLogin m;
    static const uint8_t auth[] = {'a', 'u', 't', 'h'};
    m.setCookies({auth, 4}, {}, {});
    // The declared length (5) no longer matches the four bytes given, and buildMessage must report
    // failure instead of writing.
    m.info.authCookieLength = 5;
    MessageWriter w;
    EXPECT_FALSE(buildMessage(m, w));
}

TEST(OutgoingMessages, FoundLeavesItsTrailingFourBytesZeroUnlessAPointIsGiven) {
    MsgFound m;
    m.room = 1;
    m.seat = 1;
    m.userId.set("tester01");
    m.picture = 2;
    m.score = 3;
    m.found = 4;
    m.difference = 1;
    std::vector<uint8_t> body = builtBody(m);
    // Without x and y the body keeps its full 32 bytes, with offsets 28 to 31 left zero.
    ASSERT_EQ(body.size(), 32u);
    EXPECT_EQ(std::vector<uint8_t>(body.begin() + 28, body.end()), std::vector<uint8_t>(4, 0));
}

TEST(OutgoingMessages, LineTextsAreCutAt255BytesWithoutSplittingAKoreanCharacter) {
    // "a" + 200 × "명": byte 255 would be the first half of a character.
    std::string utf8 = "a";
    for (int i = 0; i < 200; ++i) utf8 += "명";
    std::string expected = "a";
    // The expected text is 1 + 127 × 2 = 255 bytes, the most whole two-byte characters that fit
    // after "a".
    for (int i = 0; i < 127; ++i) expected += kMyeongCp949.substr(0, 2);

    // Checks the 2- or 4-byte length field at lengthAt against 255, and requires the truncated
    // text to be everything after it, so it must end the body.
    auto check = [&](const std::vector<uint8_t>& body, size_t lengthAt, size_t lengthWidth) {
        ByteBuilder len;
        if (lengthWidth == 2)
            len.i16(255);
        else
            len.i32(255);
        EXPECT_EQ(std::vector<uint8_t>(body.begin() + lengthAt, body.begin() + lengthAt + lengthWidth),
                  len.bytes());
        EXPECT_EQ(std::string(body.begin() + lengthAt + lengthWidth, body.end()), expected);
    };
    MsgChat chat;
    chat.text.set(utf8);
    check(builtBody(chat), 20, 2);
    MsgWhisper whisper;
    whisper.text.set(utf8);
    // Sender 20, nickname 24, serial 4 and receiver nickname 24 put the length at 72.
    check(builtBody(whisper), 20 + 24 + 4 + 24, 2);
    MsgInvite invite;
    invite.text.set(utf8);
    // Invitee serial and id, room, password, the four 32-bit settings (16) and a 228-byte inviter
    // come first. So the sample user must be 228 bytes.
    check(builtBody(invite), 4 + 20 + 4 + 5 + 16 + 228, 4);
    MsgRoomChat roomChat;
    roomChat.text.set(utf8);
    check(builtBody(roomChat), 25, 2);
}

}  // namespace
}  // namespace zembla
