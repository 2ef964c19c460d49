// The catalogue as a whole: one entry per signal, and every message read back
// from what the same catalogue built (as the other side would build it).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "MessageFiller.h"
#include "MessageSupport.h"
#include "protocol/MessageCatalogue.h"

namespace zembla {
namespace {

using test::builtBody;
using test::jsonOf;
using test::Received;

TEST(Catalogue, EverySignalHasOneNamedEntry) {
    std::set<int16_t> signals;
    for (const MessageInfo& m : messageCatalogue()) {
        EXPECT_TRUE(signals.insert(m.signal).second) << m.signal;
        EXPECT_EQ(std::string_view(m.name).substr(0, 4), "MSG_") << m.signal;
        EXPECT_EQ(findMessage(m.signal), &m);
    }
    EXPECT_EQ(signals.size(), 94u);  // 28 of connection and channels, 66 of lobby, rooms and games
    EXPECT_EQ(findMessage(0), nullptr);
    EXPECT_EQ(findMessage(1002), nullptr);
}

TEST(Catalogue, TwoLayoutsUnderOneNameKeepTheName) {
    EXPECT_STREQ(findMessage(1003)->name, "MSG_ROOM_OPTIONS");
    EXPECT_STREQ(findMessage(1004)->name, "MSG_ROOM_OPTIONS");
    EXPECT_EQ(findMessage(1003)->direction, Direction::ToServer);
    EXPECT_EQ(findMessage(1004)->direction, Direction::ToClient);
    EXPECT_STREQ(findMessage(1008)->name, "MSG_MAGIC_EYE");
    EXPECT_STREQ(findMessage(1009)->name, "MSG_MAGIC_EYE");
}

// Fill every field, build the message, read it back from a plain message:
// every field must come back, nothing may be left over, and the message built
// again must be the same bytes. Every shorter body must be dropped.
template <class M>
void roundTrip() {
    SCOPED_TRACE(M::kName);
    M m;
    test::MessageFiller filler;
    m.fields(filler);
    std::vector<uint8_t> body = builtBody(m);

    Received rx(M::kSignal, body);
    M back;
    ASSERT_TRUE(rx.read(back));
    EXPECT_EQ(rx.remaining(), 0);
    EXPECT_EQ(jsonOf(back), jsonOf(m));
    EXPECT_EQ(builtBody(back), body);

    for (size_t n = 0; n < body.size(); ++n) {
        Received cut(M::kSignal, std::vector<uint8_t>(body.begin(), body.begin() + n));
        M dropped;
        ASSERT_FALSE(cut.read(dropped)) << "a body of " << n << " of " << body.size() << " bytes was read";
    }
}

template <class... Ms>
void roundTripAll(MessageList<Ms...>) {
    (
        [] {
            // The cookies' lengths live inside LoginInfo: MSG_LOGIN has its own tests.
            if constexpr (!std::is_same_v<Ms, MsgLogin>) roundTrip<Ms>();
        }(),
        ...);
}

TEST(Catalogue, EveryMessageReadsBackWhatTheOtherSideBuilt) {
    roundTripAll(AllMessages{});
}

TEST(Catalogue, ReadingChecksTheSignal) {
    MsgHello hello;
    hello.version = 182;
    Received rx(MsgMasterHello::kSignal, builtBody(hello));
    MsgHello back;
    EXPECT_FALSE(rx.read(back));
}

TEST(Catalogue, DescribePrintsNameAndFieldsOrTheDropReason) {
    std::string out;
    MsgChat chat;
    chat.senderId.set("tester01");
    chat.text.set("\"하급\"\n탐정");
    std::vector<uint8_t> body = builtBody(chat);
    describeMessage(MsgChat::kSignal, body.data(), static_cast<int>(body.size()), out);
    EXPECT_EQ(out,
              "{\"signal\":160,\"name\":\"MSG_CHAT\",\"direction\":\"both\",\"length\":33,"
              "\"fields\":{\"senderId\":\"tester01\",\"text\":\"\\\"하급\\\"\\u000a탐정\"}}");

    out.clear();
    describeMessage(MsgChat::kSignal, body.data(), 21, out);
    EXPECT_EQ(out,
              "{\"signal\":160,\"name\":\"MSG_CHAT\",\"direction\":\"both\",\"length\":21,"
              "\"drop\":\"body does not fit\"}");

    out.clear();
    const uint8_t hello[8] = {182, 0, 0, 0, 9, 9, 9, 9};
    describeMessage(MsgHello::kSignal, hello, 8, out);
    EXPECT_EQ(out,
              "{\"signal\":10,\"name\":\"MSG_HELLO\",\"direction\":\"S->C\",\"length\":8,"
              "\"fields\":{\"version\":182},\"trailing\":4}");

    out.clear();
    describeMessage(7777, nullptr, 0, out);
    EXPECT_EQ(out, "{\"signal\":7777,\"length\":0,\"drop\":\"unknown signal\"}");
}

TEST(Catalogue, DescribeNeverPrintsTheCookies) {
    MsgLogin m;
    static const uint8_t auth[] = "AUTHSECRET";
    static const uint8_t cp[] = "CPSECRET";
    m.setCookies({auth, 10}, {}, {cp, 8});
    std::vector<uint8_t> body = builtBody(m);
    std::string out;
    describeMessage(MsgLogin::kSignal, body.data(), static_cast<int>(body.size()), out);
    EXPECT_EQ(out.find("SECRET"), std::string::npos) << out;
    EXPECT_NE(out.find("\"authCookie\":{\"length\":10}"), std::string::npos) << out;
    EXPECT_NE(out.find("\"cpCookie\":{\"length\":8}"), std::string::npos) << out;
}

}  // namespace
}  // namespace zembla
