// Messages the client receives, read from bytes written out by hand, so that a
// mistake made the same way in building and reading cannot hide; and bodies
// whose counts do not fit, which must be dropped whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteBuilder.h"
#include "Fixtures.h"
#include "MessageSupport.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {
namespace {

using test::ByteBuilder;
using test::kHageupCp949;
using test::kMyeongCp949;
using test::Received;

// Builds a plain message under M's signal and reads it. The Received is gone on return, so tests
// that look into lists or cookies keep their own Received instead.
template <class M>
bool readBytes(const ByteBuilder& body, M& m) {
    Received rx(M::kSignal, body.bytes());
    return rx.read(m);
}

// The first two bytes of kMyeongCp949 are one Korean character, so n copies make 2n bytes.
std::string repeatedMyeong(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kMyeongCp949.substr(0, 2);
    return s;
}

TEST(IncomingMessages, ChannelListOfEightBytesIsEmpty) {
    MsgChannelList m;
    // A group count of 0 and a channel count of 0, with nothing after them, is the smallest valid
    // body.
    ASSERT_TRUE(readBytes(ByteBuilder().i32(0).i32(0), m));
    EXPECT_TRUE(m.groups.empty());
    EXPECT_TRUE(m.channels.empty());
}

TEST(IncomingMessages, ChannelListFixture) {
    // Counts 1 and 2 are followed by one 28-byte group (id, a 2-byte value, a 24-byte name) and
    // two 12-byte channels (group id, channel, 8 data bytes).
    Received rx(MsgChannelList::kSignal, ByteBuilder()
                                             .i32(1)
                                             .i32(2)
                                             .i16(3)
                                             .i16(-1)
                                             .field(kMyeongCp949, 24)
                                             .i16(3)
                                             .i16(1)
                                             .raw("\x01\x02\x03\x04\x05\x06\x07\x08")
                                             .i16(9)
                                             .i16(2)
                                             .zeros(8)
                                             .bytes());
    MsgChannelList m;
    ASSERT_TRUE(rx.read(m));
    ASSERT_EQ(m.groups.size(), 1);
    ASSERT_EQ(m.channels.size(), 2);
    EXPECT_EQ(m.groups.at(0).groupId, 3);
    EXPECT_EQ(m.groups.at(0).name.text(), "명탐정");
    EXPECT_EQ(m.channels.at(0).channel, 1);
    EXPECT_EQ(m.channels.at(0).data.bytes[7], 8);
    EXPECT_EQ(m.channels.at(1).groupId, 9);
}

TEST(IncomingMessages, CountsThatDoNotFitDropTheMessage) {
    struct Case {
        const char* what;
        ByteBuilder body;
    };
    // Each body falls short of what its counts announce. One group needs 28 bytes. Two channels
    // need 24 where 12 are given. Records counted at 0x7FFFFFFF must not wrap round to a size that
    // 64 bytes would hold.
    const Case cases[] = {
        {"a group without its bytes", ByteBuilder().i32(1).i32(0)},
        {"channels past the end", ByteBuilder().i32(0).i32(2).zeros(12)},
        {"a negative count", ByteBuilder().i32(-1).i32(0)},
        {"a count that overflows a multiplication", ByteBuilder().i32(0x7FFFFFFF).i32(0x7FFFFFFF).zeros(64)},
        {"counts cut short", ByteBuilder().i32(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MsgChannelList m;
        EXPECT_FALSE(readBytes(c.body, m));
    }
    MsgUserList users;
    // Two user records of 72 bytes need 144 bytes, one more than is given.
    EXPECT_FALSE(readBytes(ByteBuilder().i32(2).zeros(72 + 71), users));
    MsgRoomList rooms;
    // A room record is the 108 bytes of sampleRoomBytes, so 107 bytes are one short. A count of 0
    // with no records reads as an empty list.
    EXPECT_FALSE(readBytes(ByteBuilder().i32(1).zeros(107), rooms));
    ASSERT_TRUE(readBytes(ByteBuilder().i32(0), rooms));
    EXPECT_TRUE(rooms.rooms.empty());
}

TEST(IncomingMessages, RoomJoinedFixture) {
    ByteBuilder body;
    body.raw(test::sampleRoomBytes());
    body.raw(test::sampleUserBytes());
    // Five zero-filled users after the sample fill the six user slots.
    body.zeros(5 * 228);
    // Seat 0: ready, in game, team 2, items 3 and 14, six pictures, start flag.
    body.u8(1).u8(1).u8(0).u8(2).zeros(16).u8(3).u8(14).u8(0).u8(0).zeros(4).i32(6).u8(1).zeros(3);
    body.zeros(5 * 36);
    // 108 room bytes, six users of 228 and six seats of 36 give 108 + 1368 + 216 = 1692.
    ASSERT_EQ(body.size(), 1692u);

    MsgRoomJoined m;
    ASSERT_TRUE(readBytes(body, m));
    const RoomState& s = m.state;
    EXPECT_EQ(s.room.title.text(), "명탐정 room");
    EXPECT_EQ(s.room.maxPlayers, 6);
    EXPECT_EQ(s.room.password.text(), "4321");
    EXPECT_EQ(s.room.pictures, 8);
    EXPECT_EQ(s.users[0].userId.view(), "tester01");
    EXPECT_EQ(s.users[0].nickname.text(), "하급탐정");
    EXPECT_EQ(s.users[0].membershipExpiry.year, 2026);
    EXPECT_EQ(s.users[0].points, 5000);
    EXPECT_EQ(s.users[0].counter4, 77);
    EXPECT_EQ(s.users[0].accountData.bytes[131], 0xA5);
    EXPECT_TRUE(s.users[1].userId.empty());
    EXPECT_EQ(s.seats[0].team, 2);
    EXPECT_EQ(s.seats[0].items[1], 14);
    EXPECT_EQ(s.seats[0].downloaded, 6);
    EXPECT_EQ(s.seats[0].startFlag, 1);
    EXPECT_EQ(s.seats[1].ready, 0);
}

TEST(IncomingMessages, LoginOkFixture) {
    ByteBuilder body;
    body.raw(test::sampleUserBytes()).fill(0x11, 16).field("100234", 16).i16(2).i16(7).fill(0x22, 4);
    body.field(kMyeongCp949 + "-7", 32);
    // 228 user bytes, 16 bytes, a 16-byte account number, group and channel (2 each), 4 bytes and
    // a 32-byte channel name make 300.
    ASSERT_EQ(body.size(), 300u);
    MsgLoginOk m;
    ASSERT_TRUE(readBytes(body, m));
    EXPECT_EQ(m.me.serial, 1234);
    EXPECT_EQ(m.accountNumber.view(), "100234");
    EXPECT_EQ(m.group, 2);
    EXPECT_EQ(m.channel, 7);
    EXPECT_EQ(m.channelName, "명탐정-7");
    // The 0x22 bytes start at 228 + 16 + 16 + 4 = 264.
    EXPECT_EQ(m.unused264.bytes[0], 0x22);
}

TEST(IncomingMessages, LineTextsAreCutAt255BytesAndTheFieldsAfterThemStillRead) {
    // 150 Korean characters (300 bytes): 127 of them fit in 255 bytes.
    std::string long300 = repeatedMyeong(150);
    std::string kept;
    for (int i = 0; i < 127; ++i) kept += "명";

    MsgNotice notice;
    // Notice is a 4-byte value, a 2-byte length, the text, then flag and colour. All 300 text
    // bytes are read past, so the two fields after the cut text still come out right.
    ASSERT_TRUE(readBytes(ByteBuilder().i32(0).i16(300).raw(long300).i32(1).i32(0x00FF8040), notice));
    EXPECT_EQ(notice.text, kept);
    EXPECT_EQ(notice.colourFlag, 1);
    EXPECT_EQ(notice.colour, 0x00FF8040);

    MsgChat chat;
    ASSERT_TRUE(readBytes(ByteBuilder().field("tester01", 20).i16(300).raw(long300), chat));
    EXPECT_EQ(chat.text, kept);

    MsgWhisper whisper;
    // Length 257 is 'x' plus 256 bytes. Cutting at 255 keeps the 'x' and 127 characters, exactly
    // 255 bytes.
    ASSERT_TRUE(readBytes(ByteBuilder().field("a", 20).field("b", 24).i32(-1).field("c", 24).i16(257).raw(
                              std::string("x").append(repeatedMyeong(128))),
                          whisper));
    EXPECT_EQ(whisper.text, std::string("x").append(kept));

    MsgInvite invite;
    ByteBuilder inv;
    inv.i32(1).field("me", 20).i32(42).field("", 5).i32(6).i32(0).i32(0).i32(1).raw(test::sampleUserBytes());
    // Here the text length is 4 bytes wide and comes after the 228-byte inviter record.
    inv.i32(300).raw(long300);
    ASSERT_TRUE(readBytes(inv, invite));
    EXPECT_EQ(invite.text, kept);
    EXPECT_EQ(invite.inviter.nickname.text(), "하급탐정");
}

TEST(IncomingMessages, TextLengthsThatDoNotFitDropTheMessage) {
    MsgNotice notice;
    // Nine bytes are announced, and the 13 bytes left after the length cannot also hold the 8
    // bytes of flag and colour. The next body announces a negative length.
    EXPECT_FALSE(readBytes(ByteBuilder().i32(0).i16(9).raw("short").i32(0).i32(0), notice));
    EXPECT_FALSE(readBytes(ByteBuilder().i32(0).i16(-2).raw("ab").i32(0).i32(0), notice));
    MsgMasterRefuse refuse;
    // A length of 0x7FFFFFFF over 4 bytes drops the message, while a length of exactly 4 reads.
    EXPECT_FALSE(readBytes(ByteBuilder().i32(1).i32(0x7FFFFFFF).raw("text"), refuse));
    ASSERT_TRUE(readBytes(ByteBuilder().i32(1).i32(4).raw("text"), refuse));
    EXPECT_EQ(refuse.text, "text");
    MsgEvent event;
    // The event text sits between kind and colour, and 24 more bytes follow the colour.
    ASSERT_TRUE(readBytes(ByteBuilder().i16(2).i32(3).raw("abc").i32(5).zeros(24), event));
    EXPECT_EQ(event.kind, 2);
    EXPECT_EQ(event.colour, 5);
}

TEST(IncomingMessages, ItemListFixture) {
    ByteBuilder body;
    body.i32(1).i32(0).i32(2).u16(2026).u16(3).u16(2).u16(4).u16(5).u16(6).u16(7).u16(8).i32(3).i32(2);
    // The 36-byte head holds mode, a 4-byte value, item count 2, a 16-byte server time of eight
    // 2-byte parts, then the lengths 3 and 2 of the two texts at the end.
    ASSERT_EQ(body.size(), 36u);
    // Each item is 56 bytes: 8 bytes, a 4-byte code, a 20-byte giver id, two 2-byte values, 16
    // bytes, a 2-byte value and 2 bytes.
    body.zeros(8).i32(401).field("giver", 20).i16(30).i16(-1).zeros(16).i16(1).zeros(2);
    body.zeros(8).i32(1369).field("", 20).i16(0).i16(3).zeros(16).i16(3).zeros(2);
    // The texts follow the items with no length beside them, so the 3 and 2 in the head are what
    // split 'one' from 'tw'.
    body.raw("one").raw("tw");
    Received rx(MsgItemList::kSignal, body.bytes());
    MsgItemList m;
    ASSERT_TRUE(rx.read(m));
    EXPECT_EQ(m.mode, 1);
    EXPECT_EQ(m.serverTime.year, 2026);
    EXPECT_EQ(m.serverTime.milliseconds, 8);
    ASSERT_EQ(m.items.size(), 2);
    EXPECT_EQ(m.items.at(0).itemCode, 401);
    EXPECT_EQ(m.items.at(0).giverId.view(), "giver");
    EXPECT_EQ(m.items.at(0).usesAllowed, -1);
    EXPECT_EQ(m.items.at(1).itemCode, 1369);
    EXPECT_EQ(m.items.at(1).usesMade, 3);
    EXPECT_EQ(m.text1, "one");
    EXPECT_EQ(m.text2, "tw");

    // Three items announced, two present; or a text longer than what is left.
    ByteBuilder tooMany;
    // A count of 3 over 2 * 56 bytes is one item short.
    tooMany.i32(1).i32(0).i32(3).zeros(16).i32(0).i32(0).zeros(2 * 56);
    EXPECT_FALSE(readBytes(tooMany, m));
    ByteBuilder longText;
    // Text lengths 2 and 5 need 7 bytes where only 4 are left.
    longText.i32(1).i32(0).i32(0).zeros(16).i32(2).i32(5).raw("ab").raw("cd");
    EXPECT_FALSE(readBytes(longText, m));
}

TEST(IncomingMessages, GameStartFixture) {
    ByteBuilder body;
    body.field("p0", 20).field("", 20).field("p2", 20).zeros(60);
    // Six 20-byte user ids (three written, three zero-filled) are followed by six 36-byte blocks.
    body.zeros(6 * 36);
    // Six 4-byte counters: three set, three zero.
    body.i32(11).i32(0).i32(33).zeros(12);
    // The picture count sits at offset 120 + 216 + 24 = 360, so the three 0xEE bytes start at 361.
    body.u8(10).fill(0xEE, 3);
    // Picture 0: vertical, number 123, sides 1 0 1 0 1, areas 9 8 7 6 5.
    body.u8(1).zeros(3).i32(123).zeros(4).u8(1).u8(0).u8(1).u8(0).u8(1).u8(9).u8(8).u8(7).u8(6).u8(5).zeros(
        2);
    body.zeros(9 * 24);
    // Ten 24-byte pictures make 240 bytes, for a total of 120 + 216 + 24 + 4 + 240 = 604.
    ASSERT_EQ(body.size(), 604u);
    MsgGameStart m;
    ASSERT_TRUE(readBytes(body, m));
    EXPECT_EQ(m.start.userIds[2].view(), "p2");
    EXPECT_TRUE(m.start.userIds[1].empty());
    EXPECT_EQ(m.start.counters[2], 33);
    EXPECT_EQ(m.start.pictureCount, 10);
    EXPECT_EQ(m.start.unused361.bytes[2], 0xEE);
    EXPECT_EQ(m.start.pictures[0].orientation, 1);
    EXPECT_EQ(m.start.pictures[0].number, 123);
    EXPECT_EQ(m.start.pictures[0].side[2], 1);
    EXPECT_EQ(m.start.pictures[0].area[4], 5);
}

TEST(IncomingMessages, FoundAndResultFixtures) {
    MsgFound found;
    ASSERT_TRUE(readBytes(
        ByteBuilder().i16(42).i16(3).field("finder", 20).u8(2).u8(17).u8(4).u8(1).i16(100).i16(-5), found));
    EXPECT_EQ(found.seat, 3);
    EXPECT_EQ(found.userId.view(), "finder");
    EXPECT_EQ(found.picture, 2);
    EXPECT_EQ(found.score, 17);
    EXPECT_EQ(found.found, 4);
    EXPECT_EQ(found.difference, 1);

    ByteBuilder table;
    // The 12-byte result head holds the team-match flag, 3 bytes, the seconds and 4 bytes.
    table.u8(1).zeros(3).i32(187).zeros(4);
    // Entry 0 is a 20-byte id, a 20-byte nickname, 5 bytes, four single bytes, 3 bytes, then eight
    // 4-byte values, 84 bytes in all.
    table.field("winner", 20).field(kHageupCp949, 20).zeros(5).u8(0).u8(1).u8(2).u8(1).zeros(3);
    table.i32(5).i32(50).i32(120).i32(140).i32(20).i32(31).i32(20).i32(5);
    // Five zero-filled 84-byte entries complete the table.
    table.zeros(5 * 84);
    MsgGameResult result;
    ASSERT_TRUE(readBytes(table, result));
    const ResultEntry& e = result.table.entries[0];
    EXPECT_EQ(result.table.teamMatch, 1);
    EXPECT_EQ(result.table.seconds, 187);
    EXPECT_EQ(e.nickname.text(), "하급탐정");
    EXPECT_EQ(e.teamRank, 1);
    EXPECT_EQ(e.team, 2);
    EXPECT_EQ(e.streakMark, 1);
    EXPECT_EQ(e.pointsBefore, 120);
    EXPECT_EQ(e.pointChange, 20);
    EXPECT_EQ(e.consecutiveWins, 5);
}

TEST(IncomingMessages, PictureCatalogueFixture) {
    ByteBuilder body;
    // A 256-byte base address is followed by three lists of ten 12-byte entries (orientation,
    // number, size). Only layout 1 sets orientation, and list 2, entry 3 gets number 203 and size
    // 4099.
    body.field("http://127.0.0.1:8080/pic/", 256);
    for (int layout = 0; layout < 3; ++layout)
        for (int i = 0; i < 10; ++i) body.i32(layout == 1).i32(layout * 100 + i).i32(4096 + i);
    MsgPictureCatalogue m;
    ASSERT_TRUE(readBytes(body, m));
    EXPECT_EQ(m.catalogue.baseAddress.view(), "http://127.0.0.1:8080/pic/");
    EXPECT_EQ(m.catalogue.lists[1][9].orientation, 1);
    EXPECT_EQ(m.catalogue.lists[2][3].number, 203);
    EXPECT_EQ(m.catalogue.lists[2][3].size, 4099);
}

TEST(IncomingMessages, LoginAsTheServerReadsIt) {
    ByteBuilder head;
    // The 136-byte head carries the three cookie lengths at offsets 76, 80 and 84: 3, 0 and 2.
    head.zeros(76).i32(3).i32(0).i32(2).zeros(48);
    ASSERT_EQ(head.size(), 136u);
    // The cookies follow the head back to back in that order, so 'abc' is authCookie, the data
    // cookie is empty and 'xy' is cpCookie. m points into rx's bytes.
    Received rx(MsgLogin::kSignal, ByteBuilder().raw(head).raw("abcxy").bytes());
    MsgLogin m;
    ASSERT_TRUE(rx.read(m));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.authCookie.data), 3), "abc");
    EXPECT_EQ(m.dataCookie.size, 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.cpCookie.data), 2), "xy");

    // Cookie lengths longer than the body, or negative: dropped.
    MsgLogin bad;
    // The lengths 3 + 0 + 2 = 5 are announced over only 4 bytes.
    EXPECT_FALSE(readBytes(ByteBuilder().raw(head).raw("abcx"), bad));
    ByteBuilder negative;
    negative.zeros(76).i32(-1).i32(0).i32(0).zeros(48);
    EXPECT_FALSE(readBytes(negative, bad));
}

TEST(IncomingMessages, ExtraBytesAfterTheFieldsAreLeftAlone) {
    // MsgHello is a single 4-byte version. The second 4-byte value is not part of it and stays
    // unread, which is not a drop.
    Received rx(MsgHello::kSignal, ByteBuilder().i32(182).i32(99).bytes());
    MsgHello m;
    ASSERT_TRUE(rx.read(m));
    EXPECT_EQ(m.version, 182);
    EXPECT_EQ(rx.remaining(), 4);
}

}  // namespace
}  // namespace zembla
