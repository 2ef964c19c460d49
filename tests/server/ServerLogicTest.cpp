// The server's pure logic: levels, the channel file, cookies, admission to a
// channel, tickets and the options.
#include <gtest/gtest.h>

#include <cstring>

#include "core/ChannelLayout.h"
#include "core/ChannelRoster.h"
#include "core/CookieIdentity.h"
#include "core/HttpPortal.h"
#include "core/ServerOptions.h"
#include "core/UserDirectory.h"

namespace zembla {
namespace {

TEST(ChannelLayout, ParsesGroupsChannelsAndFlags) {
    ChannelLayout l;
    std::string error;
    ASSERT_TRUE(ChannelLayout::parse(
        "# comment\ngroup 4 2 11 20 중급 채널\nchannel 4 7 30 maintenance # note\n", l, error))
        << error;
    ASSERT_EQ(l.groups().size(), 1u);
    // The file's second group field was 2 and is read back as 1, so servers are kept zero-based;
    // the defaults test below uses the same value to index a two-slot array.
    EXPECT_EQ(l.groups()[0].server, 1);
    EXPECT_EQ(l.groups()[0].name, "중급 채널");
    const ChannelConfig* c = l.channel(4, 7);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->capacity, 30);
    EXPECT_TRUE(c->maintenance);
    // The channel name is the group's name, a hyphen and the channel number, so the space inside
    // the group name is kept.
    EXPECT_EQ(l.channelName(4, 7), "중급 채널-7");
}

// Each text is meant to break exactly one rule; every one must fail and leave a non-empty message.
TEST(ChannelLayout, RefusesBrokenFilesNamingTheLine) {
    const char* broken[] = {
        "group 1 3 1 50 x\nchannel 1 1 10\n",         // server 3
        "group 1 1 20 10 x\nchannel 1 1 10\n",        // levels reversed
        "group 1 1 1 50\nchannel 1 1 10\n",           // no name
        "group 1 1 1 50 x\ngroup 1 2 1 50 y\n",       // id twice
        "group 1 1 1 50 x\nchannel 2 1 10\n",         // unknown group
        "group 1 1 1 50 x\nchannel 1 1 10 closed\n",  // unknown flag
        "group 1 1 1 50 x\nchannel 1 1 -4\n",         // negative capacity
        "group 1 1 1 50 x\n",                         // no channels
        "room 1\n",                                   // unknown word
    };
    for (const char* text : broken) {
        ChannelLayout l;
        std::string error;
        EXPECT_FALSE(ChannelLayout::parse(text, l, error)) << text;
        EXPECT_FALSE(error.empty());
    }
    ChannelLayout l;
    std::string error;
    // The third line is the bad one. rfind with position 0 only matches at the start, so this
    // checks that the message begins with the line number.
    ChannelLayout::parse("group 1 1 1 50 x\nchannel 1 1 10\nbogus\n", l, error);
    EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
}

// Each default group marks the slot of its server index, and both slots must end up marked. Every
// channel must also name a group the layout knows.
TEST(ChannelLayout, DefaultsSpanBothServers) {
    ChannelLayout l = ChannelLayout::defaults();
    bool server[2] = {};
    for (const GroupConfig& g : l.groups()) server[g.server] = true;
    EXPECT_TRUE(server[0] && server[1]);
    for (const ChannelConfig& c : l.channels()) EXPECT_NE(l.group(c.group), nullptr);
}

// A cookie with id and nick fields gives that user id and nickname, and other fields such as x are
// ignored. A cookie without them gets an id hashed from both cookie strings.
TEST(CookieIdentity, NamedHashedAndRefused) {
    CookieIdentity id;
    ASSERT_TRUE(CookieIdentity::fromCookies("id=park_01&nick=박탐정&x=1", "d", id));
    EXPECT_EQ(id.userId, "park_01");
    EXPECT_EQ(id.nickname, "박탐정");
    // A nickname longer than 23 CP949 bytes is cut at a character boundary.
    ASSERT_TRUE(CookieIdentity::fromCookies("id=a&nick=가나다라마바사아자차카타파하", "d", id));
    EXPECT_EQ(id.nickname, "가나다라마바사아자차카");

    CookieIdentity h1, h2, h3;
    ASSERT_TRUE(CookieIdentity::fromCookies("token", "data", h1));
    ASSERT_TRUE(CookieIdentity::fromCookies("token", "data", h2));
    // A cookie without fields is refused when the second string is empty.
    ASSERT_TRUE(CookieIdentity::fromCookies("tokendata", "", h3) == false);
    EXPECT_EQ(h1.userId, h2.userId);
    CookieIdentity moved;
    // "tokend"+"ata" and "token"+"data" join into the same bytes, yet their ids differ.
    ASSERT_TRUE(CookieIdentity::fromCookies("tokend", "ata", moved));  // the separator keeps pairs apart
    EXPECT_NE(moved.userId, h1.userId);
    // Hashed ids are always 13 characters here, whatever the input length.
    EXPECT_EQ(h1.userId.size(), 13u);

    // An empty id, a space, path characters and a 20-digit id are each refused.
    for (const char* bad : {"id=", "id=a b", "id=../x", "id=12345678901234567890"})
        EXPECT_FALSE(CookieIdentity::fromCookies(bad, "d", id)) << bad;
}

// Levels 11 to 20, a channel with room for one, and a second channel under maintenance. admission
// takes the channel, the user's level and serial.
TEST(ChannelRoster, AdmissionAnswersInOrder) {
    ChannelLayout l;
    std::string error;
    ASSERT_TRUE(
        ChannelLayout::parse("group 1 1 11 20 x\nchannel 1 1 1\nchannel 1 2 5 maintenance\n", l, error));
    ChannelRoster roster(l);
    LiveChannel* one = roster.find(1, 1);
    ASSERT_NE(one, nullptr);
    // The cases go null channel, maintenance, out-of-range level (10 and 21 on either side of
    // 11..20), full channel.
    EXPECT_EQ(ChannelRoster::admission(nullptr, 15, 1), kEntryBadChannel);
    EXPECT_EQ(ChannelRoster::admission(roster.find(1, 2), 15, 1), kEntryMaintenance);
    EXPECT_EQ(ChannelRoster::admission(one, 10, 1), kEntryGrade);
    EXPECT_EQ(ChannelRoster::admission(one, 21, 1), kEntryGrade);
    EXPECT_EQ(ChannelRoster::admission(one, 11, 1), kEntryOk);
    roster.join(*one, 1);
    EXPECT_EQ(ChannelRoster::admission(one, 11, 2), kEntryFull);
    // Serial 1 already occupies the only seat, so the same user is still admitted where serial 2
    // was not.
    EXPECT_EQ(ChannelRoster::admission(one, 11, 1), kEntryOk);  // already inside
    // The full channel and the maintenance one leave nothing open at level 11 on server index 0.
    // Index 1 has no groups at all.
    EXPECT_EQ(roster.firstOpen(0, 11), nullptr);
    roster.leave(*one, 1);
    EXPECT_EQ(roster.firstOpen(0, 11), one);
    EXPECT_EQ(roster.firstOpen(1, 11), nullptr);
}

// Serials are unique, and a ticket names the serial of the user it was issued to. Redeeming fails
// after a one-bit change to the head, or one second past kTicketLife.
TEST(UserDirectory, SerialsAndTickets) {
    UserDirectory d;
    OnlineUser* a = d.add(1, "a", 0, 10);
    OnlineUser* b = d.add(2, "b", 0, 11);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->serial, b->serial);
    EXPECT_EQ(d.byUserId("b"), b);
    SteadyTime now{};
    SeededRandom random(7);
    ChannelTicket t = d.issueTicket(*a, 2, 1, now, random);
    EXPECT_EQ(t.serial, a->serial);
    ChannelTicket forged = t;
    forged.head.bytes[3] ^= 1;
    EXPECT_EQ(d.redeem(forged, now), nullptr);
    EXPECT_EQ(d.redeem(t, now + UserDirectory::kTicketLife + std::chrono::seconds(1)), nullptr);
    EXPECT_EQ(d.redeem(t, now), a);
    // With peerId at -1 the user is not listed by expired at once, but is listed a minute later.
    a->peerId = -1;
    EXPECT_TRUE(d.expired(now).empty());
    EXPECT_EQ(d.expired(now + std::chrono::minutes(1)), std::vector<int16_t>{a->serial});
    // A ticket rewritten to name b, who was never issued one, is not redeemed.
    ChannelTicket notMoving = t;
    notMoving.serial = b->serial;
    EXPECT_EQ(d.redeem(notMoving, now), nullptr);

    // The nonce comes from the seeded source: the same seed, the same ticket.
    UserDirectory again;
    OnlineUser* a2 = again.add(1, "a", 0, 10);
    SeededRandom sameSeed(7);
    ChannelTicket t2 = again.issueTicket(*a2, 2, 1, now, sameSeed);
    // Two directories drawing from equal seeds give byte-identical heads. A second draw from the
    // same source gives a different one.
    EXPECT_EQ(std::memcmp(t.head.bytes, t2.head.bytes, sizeof t.head.bytes), 0);
    ChannelTicket t3 = again.issueTicket(*a2, 2, 1, now, sameSeed);
    EXPECT_NE(std::memcmp(t.head.bytes, t3.head.bytes, 16), 0);
}

// One plus 32766 adds fill exactly 32767 serials, so the next add returns null. Removing the first
// frees its serial, and the next add takes it back.
TEST(UserDirectory, SerialsStayInSixteenBitsAndSkipTheTaken) {
    UserDirectory d;
    int16_t first = d.add(1, "first", 0, 1)->serial;
    for (int i = 0; i < 32766; ++i) ASSERT_NE(d.add(i + 2, "u" + std::to_string(i), 0, i), nullptr);
    EXPECT_EQ(d.add(99999, "full", 0, 0), nullptr);
    d.remove(first);
    OnlineUser* again = d.add(100000, "again", 0, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->serial, first);
}

// The seed stays empty until --seed is given. UINT64_MAX is accepted, while -1 and non-numbers are
// refused.
TEST(ServerOptions, ParsesAndRefuses) {
    ServerOptions o;
    bool help = false;
    std::string error;
    EXPECT_FALSE(o.seed.has_value());
    const char* args[] = {"zembla-server",
                          "--master-port",
                          "0",
                          "--game2-port",
                          "21010",
                          "--redirect",
                          "--db",
                          "x.db",
                          "--game-version",
                          "-1",
                          "--seed",
                          "18446744073709551615",
                          "--residents",
                          "40",
                          "--bots",
                          "6",
                          "--load-rooms",
                          "50",
                          "--manual-clock"};
    EXPECT_FALSE(o.manualClock);
    // 19 counts the program name plus eighteen words. --redirect and --manual-clock take no value,
    // so the words after them are read as the next options.
    ASSERT_TRUE(ServerOptions::parse(19, args, o, help, error)) << error;
    EXPECT_TRUE(o.manualClock);
    EXPECT_EQ(o.residents, 40);
    EXPECT_EQ(o.bots, 6);
    EXPECT_EQ(o.loadRooms, 50);
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.masterPort, 0);
    EXPECT_EQ(o.gamePorts[1], 21010);
    EXPECT_TRUE(o.redirect);
    EXPECT_EQ(o.dbPath, "x.db");
    // --game-version takes -1, unlike --seed.
    EXPECT_EQ(o.gameVersion, -1);
    EXPECT_FALSE(help);
    // Each bad pair runs on fresh options. A port above 65535, trailing text, an unknown option,
    // and residents, bots or rooms above 40, 40 and 200 or below zero are all refused.
    const char* bad[][2] = {{"--master-port", "65536"}, {"--master-port", "12x"}, {"--frob", "1"},
                            {"--seed", "-1"},           {"--seed", "x"},          {"--residents", "41"},
                            {"--residents", "-1"},      {"--bots", "41"},         {"--bots", "-1"},
                            {"--load-rooms", "201"},    {"--load-rooms", "-1"}};
    for (auto& b : bad) {
        const char* argv[] = {"zembla-server", b[0], b[1]};
        ServerOptions fresh;
        EXPECT_FALSE(ServerOptions::parse(3, argv, fresh, help, error)) << b[0] << " " << b[1];
    }
    const char* missing[] = {"zembla-server", "--db"};
    // --db with no value after it is refused.
    EXPECT_FALSE(ServerOptions::parse(2, missing, o, help, error));
    const char* helpArgs[] = {"zembla-server", "--help"};
    // --help parses successfully and only sets the flag.
    ASSERT_TRUE(ServerOptions::parse(2, helpArgs, o, help, error));
    EXPECT_TRUE(help);
}

// Exactly these five characters are replaced. Hangul passes through unchanged.
TEST(HttpPortal, EscapesEverythingMarkupCouldUse) {
    EXPECT_EQ(HttpPortal::escape("<a href=\"x\">'&'</a>"),
              "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(HttpPortal::escape("김탐정"), "김탐정");
}

}  // namespace
}  // namespace zembla
