// The loop: sent and posted messages, messages from other threads, modal
// loops, window timers and timer threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ProbeWindow.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/MultimediaTimer.h"
#include "platform/TimerTable.h"
#include "platform/WindowManager.h"

namespace zembla {
namespace {

using test::ProbeWindow;

// Test messages numbered above kUserMessage.
constexpr uint32_t kMsgA = kUserMessage + 1;
constexpr uint32_t kMsgB = kUserMessage + 2;

class EventLoopTest : public ::testing::Test {
  protected:
    EventLoop loop;
    WindowManager windows{loop};
    ProbeWindow window;

    // A 10 by 10 window on the desktop serves as the target for every test.
    void SetUp() override { ASSERT_TRUE(window.create(windows.desktop(), Rect::ofSize(0, 0, 10, 10))); }

    // Pumps until cond holds or the time runs out.
    template <class Cond>
    bool pumpUntil(Cond cond, int ms = 2000) {
        // The deadline comes from the steady clock, so a condition that never holds returns false
        // after ms rather than hanging the test.
        const uint64_t end = steadyMilliseconds() + ms;
        while (!cond()) {
            if (steadyMilliseconds() > end) return false;
            loop.pumpOnce(5);
        }
        return true;
    }
};

TEST_F(EventLoopTest, SendRunsAtOncePostWaitsForTheLoopInOrder) {
    window.postMessage(kMsgA, 1);
    window.postMessage(kMsgA, 2);
    // ProbeWindow answers 42 to wparam 21. The send is handled during the call, before the two
    // posts.
    EXPECT_EQ(window.sendMessage(kMsgB, 21), 42);  // handled now, ahead of the posted ones
    ASSERT_EQ(window.messages, (std::vector<uint32_t>{kMsgB}));
    // drain delivers the posted messages in the order they were posted.
    loop.drain();
    EXPECT_EQ(window.messages, (std::vector<uint32_t>{kMsgB, kMsgA, kMsgA}));
}

// A post queued before destroy is dropped, and a send to the stale handle returns 0.
TEST_F(EventLoopTest, MessagesToADestroyedWindowAreDropped) {
    window.postMessage(kMsgA, 1);
    const WindowHandle gone = window.handle();
    window.destroy();
    loop.drain();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(loop.sendMessage(gone, kMsgA, 5), 0);
}

TEST_F(EventLoopTest, SendFromAnotherThreadRunsOnTheUiThreadAndReturnsTheResult) {
    std::thread::id handledOn;
    window.handler = [&](const WindowMessage& m) {
        handledOn = std::this_thread::get_id();
        return static_cast<intptr_t>(m.wparam + 1);
    };
    // -1 marks "no answer yet". The worker's send blocks until the test thread pumps, and the
    // handler runs on the test thread.
    std::atomic<intptr_t> result{-1};
    const WindowHandle h = window.handle();
    std::thread worker([&] { result = loop.sendMessage(h, kMsgA, 41); });
    EXPECT_TRUE(pumpUntil([&] { return result.load() != -1; }));
    worker.join();
    EXPECT_EQ(result.load(), 42);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

// The worker sleeps so the loop is already waiting when the posts come. All 100 must arrive, with
// their wparams in order 0..99.
TEST_F(EventLoopTest, PostsFromOtherThreadsWakeAWaitingLoopAndKeepTheirOrder) {
    const WindowHandle h = window.handle();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (uintptr_t i = 0; i < 100; ++i) loop.postMessage(h, kMsgA, i);
    });
    EXPECT_TRUE(pumpUntil([&] { return window.messages.size() == 100; }));
    worker.join();
    std::vector<uintptr_t> expected(100);
    for (uintptr_t i = 0; i < 100; ++i) expected[i] = i;
    EXPECT_EQ(window.params, expected);
}

TEST_F(EventLoopTest, AModalLoopServesMessagesSentFromOtherThreads) {
    ModalState state;
    const WindowHandle h = window.handle();
    std::atomic<intptr_t> result{-1};
    std::thread worker;
    // The first message starts a worker while runModal is running. The worker's send is served
    // inside the modal loop, and that handler ends the loop with 9 and answers 20 + 1 = 21.
    window.handler = [&](const WindowMessage& m) {
        if (m.id == kMsgA) {
            // A dialog is up while the worker asks the window something.
            worker = std::thread([&] { result = loop.sendMessage(h, kMsgB, 20); });
            return intptr_t(0);
        }
        EventLoop::endModal(state, 9);
        return static_cast<intptr_t>(m.wparam + 1);
    };
    window.postMessage(kMsgA);
    EXPECT_EQ(loop.runModal(state), 9);
    // Joined only after runModal returns, because the worker thread is created inside the handler.
    worker.join();
    EXPECT_EQ(result.load(), 21);
}

TEST_F(EventLoopTest, NestedModalLoopsEndWithTheirCodes) {
    ModalState outer, inner;
    std::vector<int> order;
    // Message 1 posts message 2 and runs the inner loop, and message 2 ends the innermost loop
    // with 3. Only then does message 1 end the outer loop with 7, so the codes come back as 3, 7.
    window.handler = [&](const WindowMessage& m) {
        if (m.wparam == 1) {
            // The outer dialog opens a message box; the box ends first.
            window.postMessage(kMsgA, 2);
            order.push_back(loop.runModal(inner));
            EventLoop::endModal(outer, 7);
        } else if (m.wparam == 2) {
            loop.endModal(3);  // the innermost loop
        }
        return intptr_t(0);
    };
    window.postMessage(kMsgA, 1);
    order.push_back(windows.runModal(window, outer));
    EXPECT_EQ(order, (std::vector<int>{3, 7}));
}

TEST_F(EventLoopTest, EndingAnOuterModalLoopEndsTheOnesInsideIt) {
    // The main window ends (its closing window's timer) while a message box it
    // opened is still up: the box's loop ends too, so the program can leave.
    ModalState outer, box, inner;
    std::vector<int> order;
    // Message 3 ends the outer loop while box and inner are still running, so both return
    // kQuitCode before outer returns 4. Afterwards outer.nested is null.
    window.handler = [&](const WindowMessage& m) {
        if (m.wparam == 1) {
            window.postMessage(kMsgA, 2);
            order.push_back(loop.runModal(box));
        } else if (m.wparam == 2) {
            window.postMessage(kMsgA, 3);
            order.push_back(loop.runModal(inner));
        } else if (m.wparam == 3) {
            EventLoop::endModal(outer, 4);
        }
        return intptr_t(0);
    };
    window.postMessage(kMsgA, 1);
    order.push_back(windows.runModal(window, outer));
    EXPECT_EQ(order, (std::vector<int>{EventLoop::kQuitCode, EventLoop::kQuitCode, 4}));
    EXPECT_EQ(outer.nested, nullptr);
}

TEST_F(EventLoopTest, QuitEndsModalLoopsWithTheQuitCode) {
    ModalState state;
    // quit inside a modal loop makes it return kQuitCode, and the code 5 is kept for the next
    // run().
    window.handler = [&](const WindowMessage&) {
        loop.quit(5);
        return intptr_t(0);
    };
    window.postMessage(kMsgA);
    EXPECT_EQ(loop.runModal(state), EventLoop::kQuitCode);
    EXPECT_EQ(loop.run(), 5);
}

TEST_F(EventLoopTest, WindowTimersFireRepeatedlyUntilKilled) {
    // Timer 7 fires every 10 ms and timer 8 every second, so the first three ticks are all 7.
    window.setTimer(7, 10);
    window.setTimer(8, 1000);
    EXPECT_TRUE(pumpUntil([&] { return window.timers.size() >= 3; }));
    EXPECT_EQ(std::count(window.timers.begin(), window.timers.end(), 7u),
              static_cast<long>(window.timers.size()));
    // The first kill finds the timer and the second does not. No tick arrives in the 50 ms that
    // follow.
    EXPECT_TRUE(window.killTimer(7));
    EXPECT_FALSE(window.killTimer(7));
    window.timers.clear();
    const uint64_t until = steadyMilliseconds() + 50;
    while (steadyMilliseconds() < until) loop.pumpOnce(5);
    EXPECT_TRUE(window.timers.empty());
}

TEST_F(EventLoopTest, DestroyingAWindowKillsItsTimers) {
    window.setTimer(1, 10);
    window.destroy();
    const uint64_t until = steadyMilliseconds() + 40;
    while (steadyMilliseconds() < until) loop.pumpOnce(5);
    EXPECT_TRUE(window.timers.empty());
}

// The callback runs on the timer's thread and posts to the UI loop. After stop and a drain,
// nothing more arrives over 30 ms.
TEST_F(EventLoopTest, TimerThreadPostsReachTheWindowOnTheUiThread) {
    MultimediaTimer timer;
    const WindowHandle h = window.handle();
    ASSERT_TRUE(timer.start(5, [&] { loop.postMessage(h, kMsgA, 1); }));
    EXPECT_TRUE(pumpUntil([&] { return window.messages.size() >= 5; }));
    timer.stop();
    loop.drain();
    const size_t after = window.messages.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    loop.drain();
    EXPECT_EQ(window.messages.size(), after);  // stop() means no more ticks
    EXPECT_GE(timer.ticks(), 5u);
}

// set(window, id, interval, now). The second set for (1,5) replaces the first, so it is due at 50,
// and interval 0 becomes 10, due at 10. At 500 each due timer fires once and is rescheduled from
// 500: window 2 at 510, window 1 at 550. Hence the waits of 10, then 50 after killAll(2), then -1
// once the table is empty.
TEST(TimerTable, ReplacesFiresOnceWhenLateAndReportsTheNextDue) {
    TimerTable t;
    t.set(1, 5, 100, 0);
    t.set(1, 5, 50, 0);  // same window and id: restarted with the new interval
    t.set(2, 5, 0, 0);   // 0 runs as 10 ms
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.msUntilNext(0), 10);
    auto a = t.takeDue(500);
    auto b = t.takeDue(500);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->window, 2u);  // the earlier due first
    EXPECT_EQ(b->window, 1u);
    EXPECT_FALSE(t.takeDue(500));  // late by many intervals, yet fired once
    EXPECT_EQ(t.msUntilNext(500), 10);
    t.killAll(2);
    EXPECT_EQ(t.msUntilNext(500), 50);
    EXPECT_TRUE(t.kill(1, 5));
    EXPECT_EQ(t.msUntilNext(500), -1);
}

TEST(Clock, TimeGetTimeFollowsTheSteadyClockModulo32Bits) {
    const uint64_t before = steadyMilliseconds();
    const uint32_t t = timeGetTime();
    const uint64_t after = steadyMilliseconds();
    // The unsigned 32-bit subtraction keeps the check valid when timeGetTime wraps between before
    // and after.
    EXPECT_LE(static_cast<uint32_t>(t - static_cast<uint32_t>(before)),
              static_cast<uint32_t>(after - before));
}

}  // namespace
}  // namespace zembla
