// The UI thread's one loop: SDL events, descriptor readiness, window timers,
// posted messages and messages sent from other threads, all handled on the
// thread that created the loop.
//
// Waiting costs nothing while idle: the loop sleeps in SDL_WaitEventTimeout
// until the next timer is due. Other threads wake it with an SDL user event
// (posting and sending both do), and descriptors are watched by an FdPoller
// thread that wakes it the same way. Where SDL cannot block (no video, or the
// dummy and offscreen drivers, which have no input of their own and poll
// every millisecond inside SDL) the loop sleeps on its own eventfd instead,
// looking at SDL's queue at least every 10 ms.
//
// Modal loops nest: runModal runs the same loop until its ModalState is ended
// or the program quits, so timers, sockets and sent messages keep flowing
// while a dialog or message box is up.
#pragma once

#include <poll.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/TimerTable.h"
#include "platform/WindowMessage.h"

union SDL_Event;

namespace zembla {

class FdPoller;

// Receives readiness of a watched descriptor on the UI thread.
class IoHandler {
  public:
    virtual void onIoReady(int fd, short revents) = 0;

  protected:
    ~IoHandler() = default;
};

struct ModalState {
    bool ended = false;
    int code = 0;
    // The modal loop running inside this one, if any: ending this one ends it
    // too (with kQuitCode), so a message box left open inside a window that
    // ends cannot keep the program in its loop.
    ModalState* nested = nullptr;
};

class EventLoop {
  public:
    using MessageDispatcher = std::function<intptr_t(WindowHandle, const WindowMessage&)>;
    using EventSink = std::function<void(const SDL_Event&)>;
    using IdleHook = std::function<void()>;

    static constexpr int kQuitCode = -1;  // what runModal returns when the program quits under it

    EventLoop();
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop of the UI thread, or none.
    static EventLoop* current();
    bool isUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // Where messages go (the window manager), where SDL events go (the input
    // router), and what runs after each round of work (painting).
    void setDispatcher(MessageDispatcher d) { dispatcher_ = std::move(d); }
    void setEventSink(EventSink s) { sink_ = std::move(s); }
    void setIdleHook(IdleHook h) { idle_ = std::move(h); }
    // The clock window timers run on (milliseconds, never going back); the
    // steady clock unless a test puts its own in place.
    using TimerClock = std::function<uint64_t()>;
    void setTimerClock(TimerClock clock) { clock_ = std::move(clock); }

    // --- Messages (any thread) -------------------------------------------
    // Queues the message; it is handled after everything posted before it.
    void postMessage(WindowHandle window, uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
    // Runs the window's handler now on the UI thread. From another thread it
    // blocks until the UI thread has run it (0 when the loop goes away first).
    intptr_t sendMessage(WindowHandle window, uint32_t id, uintptr_t wparam = 0, intptr_t lparam = 0);
    // Runs the messages other threads are blocked sending (UI thread only): a
    // UI thread that waits for a worker calls it so that the worker's sends
    // cannot hold both up. True when one ran.
    bool runSentMessages() { return isUiThread() && runSent(); }

    // --- Window timers (UI thread) ----------------------------------------
    void setTimer(WindowHandle window, uint32_t id, uint32_t intervalMs);
    bool killTimer(WindowHandle window, uint32_t id);
    void killTimers(WindowHandle window);

    // --- Descriptors (UI thread) ------------------------------------------
    // events: POLLIN, POLLOUT, POLLRDHUP. Errors and hang-ups always report.
    bool watch(int fd, short events, IoHandler* handler);
    void setWatchEvents(int fd, short events);
    void unwatch(int fd);

    // --- Running ----------------------------------------------------------
    // Runs until quit; returns the quit code.
    int run();
    // Runs until state is ended (returns its code) or the program quits (kQuitCode).
    int runModal(ModalState& state);
    // Ends the innermost modal loop.
    void endModal(int code);
    // Ends the loop of `state` with `code` and every modal loop nested inside
    // it with kQuitCode.
    static void endModal(ModalState& state, int code);
    // Ends every loop; thread-safe.
    void quit(int code);
    bool quitting() const { return quit_.load(); }
    // One round: everything ready now; with waitMs > 0 (or -1: no limit)
    // waits for work first when there is none. True when something was handled.
    bool pumpOnce(int waitMs = 0);
    // Rounds until nothing is left to do now (tests).
    void drain();

  private:
    struct SentMessage {
        WindowHandle window;
        WindowMessage message;
        intptr_t result = 0;
        bool done = false;
    };
    struct Posted {
        WindowHandle window;
        WindowMessage message;
    };
    struct Watch {
        int fd;
        short events;
        IoHandler* handler;
    };

    void wake();
    uint64_t timerNow() const;
    bool runSent();
    bool runPosted();
    bool pollSdl();
    void handleSdlEvent(const SDL_Event& e);
    bool dispatchIo();
    bool fireTimers();
    bool hasQueuedWork();
    void waitForWork(int capMs);
    void waitOnWakeFd(int64_t waitMs);
    static bool sdlCanBlock();
    void rearmPoller();
    void failPendingSends();
    intptr_t dispatch(WindowHandle w, const WindowMessage& m);

    std::thread::id uiThread_;
    MessageDispatcher dispatcher_;
    EventSink sink_;
    IdleHook idle_;
    TimerClock clock_;

    std::mutex queueMutex_;
    std::condition_variable sentDone_;
    std::deque<Posted> posted_;      // under queueMutex_
    std::deque<SentMessage*> sent_;  // under queueMutex_
    bool closing_ = false;           // under queueMutex_
    std::atomic<bool> wakePending_{false};
    int wakeFd_ = -1;  // eventfd, for waits where SDL cannot block
    std::atomic<bool> ioReady_{false};
    std::atomic<bool> quit_{false};
    std::atomic<int> quitCode_{0};

    TimerTable timers_;
    std::vector<Watch> watches_;
    std::vector<pollfd> pollScratch_;
    std::vector<Watch> watchScratch_;
    bool watchesChanged_ = false;
    std::unique_ptr<FdPoller> poller_;
    std::vector<ModalState*> modalStack_;
};

}  // namespace zembla
