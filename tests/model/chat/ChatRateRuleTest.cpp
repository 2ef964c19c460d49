// The chat rate rule at its boundaries, as the sender keeps it and as the
// receiver keeps it with its delivery margin, and the promise between the
// two: whatever the client's flood guard lets through, delivered a little
// unevenly, the receiver accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/ChatRateRule.h"
#include "model/chat/FloodGuard.h"
#include "model/core/SeededRandom.h"

namespace zembla {
namespace {

constexpr uint32_t kBan = ChatRateRule::kBanMs;
constexpr uint32_t kMargin = ChatRateRule::kDeliveryMarginMs;

// Offers a line at each time; a line that may go is counted.
std::vector<bool> offer(ChatRateRule rule, const std::vector<uint32_t>& times) {
    std::vector<bool> went;
    for (uint32_t t : times) {
        went.push_back(rule.allows(t));
        if (went.back()) rule.record(t);
    }
    return went;
}

struct TimingCase {
    const char* what;
    bool receiver;
    std::vector<uint32_t> times;
    std::vector<bool> goes;
};

class ChatRateRuleTable : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ChatRateRuleTable, LetsThroughExactlyTheLinesOfTheRule) {
    const TimingCase& c = GetParam();
    const ChatRateRule rule = c.receiver ? ChatRateRule::forReceiver() : ChatRateRule();
    EXPECT_EQ(offer(rule, c.times), c.goes) << c.what;
}

constexpr bool T = true, F = false;
constexpr uint32_t kWrap = 0xFFFFF000u;  // 4 s before the clock wraps

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ChatRateRuleTable,
    ::testing::Values(
        TimingCase{"six lines in exactly 3 s, and a seventh 3 s after the second",
                   false,
                   {0, 600, 1200, 1800, 2400, 3000, 3600},
                   {T, T, T, T, T, T, T}},
        TimingCase{"ten lines within 3 s in two bursts of five, then an eleventh",
                   false,
                   {0, 0, 0, 0, 0, 3000, 3000, 3000, 3000, 3000, 4999},
                   {T, T, T, T, T, T, T, T, T, T, T}},
        TimingCase{"six lines in 2999 ms: the sixth goes, the seventh is refused",
                   false,
                   {0, 0, 0, 0, 0, 2999, 3000},
                   {T, T, T, T, T, T, F}},
        TimingCase{"the ban ends 120 s after the sixth line",
                   false,
                   {0, 0, 0, 0, 0, 2999, 2999 + kBan, 3000 + kBan},
                   {T, T, T, T, T, T, F, T}},
        TimingCase{"lines refused near the ban's end are not counted: the first after it starts none",
                   false,
                   {0, 0, 0, 0, 0, 100, 60 + kBan, 70 + kBan, 80 + kBan, 90 + kBan, 100 + kBan, 101 + kBan,
                    102 + kBan},
                   {T, T, T, T, T, T, F, F, F, F, F, T, T}},
        TimingCase{"after a ban a new burst needs six fresh lines",
                   false,
                   {0, 0, 0, 0, 0, 0, 1 + kBan, 1 + kBan, 1 + kBan, 1 + kBan, 1 + kBan, 1 + kBan, 2 + kBan},
                   {T, T, T, T, T, T, T, T, T, T, T, T, F}},
        TimingCase{"the clock may wrap",
                   false,
                   {kWrap, kWrap + 1000, kWrap + 2000, kWrap + 2500, kWrap + 2800, kWrap + 2999, kWrap + 5000,
                    kWrap + 2999 + kBan + 1},
                   {T, T, T, T, T, T, F, T}},
        TimingCase{"receiver: six lines in exactly 2 s pass",
                   true,
                   {0, 0, 0, 0, 0, 3000 - kMargin, 3000 - kMargin},
                   {T, T, T, T, T, T, T}},
        TimingCase{"receiver: six lines in 1999 ms: the sixth goes, the seventh is refused",
                   true,
                   {0, 0, 0, 0, 0, 2999 - kMargin, 3000 - kMargin},
                   {T, T, T, T, T, T, F}},
        TimingCase{"receiver: the ban ends the margin sooner",
                   true,
                   {0, 0, 0, 0, 0, 100, 100 + kBan - kMargin, 101 + kBan - kMargin},
                   {T, T, T, T, T, T, F, T}}));

TEST(ChatRateRuleTest, TheFloodGuardsRepeatBanIsTheRulesBan) {
    ChatRateRule rule;
    rule.record(1000);
    rule.ban(1000);
    EXPECT_TRUE(rule.banned());
    EXPECT_FALSE(rule.allows(1000 + kBan));
    EXPECT_TRUE(rule.allows(1001 + kBan));
    rule.record(1001 + kBan);
    EXPECT_FALSE(rule.banned());
    EXPECT_EQ(rule.remembered(), 2);
    EXPECT_EQ(rule.sentAt(0), 1001 + kBan);
    EXPECT_EQ(rule.sentAt(1), 1000u);
}

// Lines typed at a pace drawn per run, some in bursts, some the same line
// again; the guard's lines reach the receiver in order, each delayed by up
// to the margin, and some never leave the client (a whisper to nobody).
TEST(ChatRateRuleTest, TheReceiverAcceptsEveryLineTheFloodGuardLetsThrough) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        SeededRandom random(seed);
        ManualTickClock clock(kWrap - static_cast<uint32_t>(random.below(600000)));
        FloodGuard guard(clock);
        ChatRateRule server = ChatRateRule::forReceiver();
        uint32_t delivered = clock.nowMs();
        int sent = 0, refusedByGuard = 0;
        for (int line = 0; line < 400; ++line) {
            const int pace = random.chance(1, 3) ? 1200 : 300;
            clock.advance(static_cast<uint32_t>(random.below(pace)) + (random.chance(1, 20) ? 40000u : 0u));
            const std::string text = random.chance(1, 2) ? "again" : "line " + std::to_string(line);
            if (!guard.allow(text)) {
                ++refusedByGuard;
                continue;
            }
            if (random.chance(1, 10)) continue;  // counted by the guard, never sent
            const uint32_t arrives = clock.nowMs() + static_cast<uint32_t>(random.below(kMargin + 1));
            if (static_cast<int32_t>(arrives - delivered) > 0) delivered = arrives;  // in order
            ASSERT_TRUE(server.allows(delivered)) << "seed " << seed << ", line " << line;
            server.record(delivered);
            ++sent;
        }
        ASSERT_GT(sent, 0) << seed;
        ASSERT_GT(refusedByGuard, 0) << seed;  // the runs do reach the guard's bans
    }
}

// The same promise does not hold without the margin: lines the sender spaced
// 3 s apart may arrive closer together.
TEST(ChatRateRuleTest, WithoutTheMarginAnUnevenDeliveryWouldBanTheSender) {
    const std::vector<uint32_t> arrivals{10, 10, 10, 10, 10, 3009, 3010};  // sent at 0 … 3000
    EXPECT_EQ(offer(ChatRateRule(), arrivals), (std::vector<bool>{T, T, T, T, T, T, F}));
    EXPECT_EQ(offer(ChatRateRule::forReceiver(), arrivals), (std::vector<bool>{T, T, T, T, T, T, T}));
}

}  // namespace
}  // namespace zembla
