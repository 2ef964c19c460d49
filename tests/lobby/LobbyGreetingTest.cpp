// The lobby's greeting lines, on a pane that keeps them.
#include "lobby/LobbyGreeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zembla {
namespace {

// Keeps each line with its colour at the same index.
struct LinesPane final : ChatPaneView {
    std::vector<std::string> lines;
    std::vector<Rgb> colours;
    void appendChat(std::string_view text, Rgb colour) override {
        lines.emplace_back(text);
        colours.push_back(colour);
    }
    void clearChat() override { lines.clear(), colours.clear(); }
    const std::vector<std::string>& texts() const { return lines; }
};

TEST(LobbyGreetingTest, RunningItemsShowTheirRemainingTime) {
    SessionState session;
    const time_t now = 1'800'000'000;
    // The item was first used minutesUsed minutes and 30 seconds before now, written out in local
    // time.
    auto running = [&](int32_t code, int periodDays, int64_t minutesUsed) {
        GameItemInfo item;
        item.itemCode = code;
        item.periodDays = int16_t(periodDays);
        item.usesMade = 1;
        // The extra half minute keeps the start off a minute boundary.
        const time_t first = now - time_t(minutesUsed * 60) - 30;  // half a minute into the current minute
        std::tm tm{};
        localtime_r(&first, &tm);
        item.firstUse = {uint16_t(tm.tm_year + 1900),
                         uint16_t(tm.tm_mon + 1),
                         0,
                         uint16_t(tm.tm_mday),
                         uint16_t(tm.tm_hour),
                         uint16_t(tm.tm_min),
                         uint16_t(tm.tm_sec),
                         0};
        return item;
    };
    // Two days are 2880 minutes; 2880 - 1317 = 1563 minutes left, that is 1 day, 2 hours and 3
    // minutes.
    session.ownedItems[0] = running(401, 2, 1440 - 123);  // 1 day 2 h 3 min left
    session.ownedItems[1] = running(501, 1, 1440 - 59);   // 59 min left
    // 2000 minutes is past the one-day period of 1440, so no line is shown for it.
    session.ownedItems[2] = running(201, 1, 2000);        // expired
    session.ownedItemCount = 3;
    LinesPane pane;
    LobbyGreeting::itemTimes(pane, session, now);
    EXPECT_EQ(pane.texts(),
              (std::vector<std::string>{"◆ [슈퍼 방장 아이템] 사용중 (남은 시간 : 1일 2시간 3분)\n",
                                        "◆ [플러스 포인트 아이템] 사용중 (남은 시간 : 0시간 59분)\n"}));
    EXPECT_EQ(pane.colours.at(0), (Rgb{200, 0, 0}));

    // Counted on the server's clock: for a server two days ahead both have ended.
    session.clockOffset = -2 * 86400;
    LinesPane later;
    LobbyGreeting::itemTimes(later, session, now);
    EXPECT_TRUE(later.texts().empty());
}

// A failed sound device adds exactly one line to the welcome, and it names both things to check.
// No line of the welcome may contain the word checked by the loop.
TEST(LobbyGreetingTest, WithoutASoundDeviceTheWelcomeSaysWhatToCheckOnThisSystem) {
    SessionState session;
    LinesPane quiet, failed;
    LobbyGreeting::welcome(quiet, session, false, 0);
    LobbyGreeting::welcome(failed, session, true, 0);
    ASSERT_EQ(failed.texts().size(), quiet.texts().size() + 1);
    const std::string& line = failed.texts().back();
    EXPECT_NE(line.find("사운드 장치"), std::string::npos);
    EXPECT_NE(line.find("사운드 서버"), std::string::npos);
    for (const std::string& t : failed.texts()) EXPECT_EQ(t.find("다이렉트"), std::string::npos) << t;
}

}  // namespace
}  // namespace zembla
