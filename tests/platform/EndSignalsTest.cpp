// The end signals reach the UI thread through the loop, each as itself,
// and the handlers from before come back when the watcher stops.
#include <gtest/gtest.h>

#include <signal.h>

#include <vector>

#include "platform/EndSignals.h"
#include "platform/EventLoop.h"

namespace zembla {
namespace {

TEST(EndSignals, TermIntAndHupArriveOnTheLoopAndNothingElseIsTaken) {
    EventLoop loop;
    std::vector<int> heard;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    EndSignals signals(loop);
    ASSERT_TRUE(signals.start([&](int s) { heard.push_back(s); }));
    EndSignals second(loop);
    EXPECT_FALSE(second.start([](int) {}));  // one watcher per process

    size_t expected = 0;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        ASSERT_EQ(::raise(s), 0);
        ++expected;
        for (int i = 0; i < 400 && heard.size() < expected; ++i) loop.pumpOnce(5);
    }
    EXPECT_EQ(heard, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));

    signals.stop();
    struct sigaction now {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, before.sa_handler);
    EXPECT_TRUE(second.start([](int) {}));  // free again
}

}  // namespace
}  // namespace zembla
