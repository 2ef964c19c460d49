/*
 * Runs every source of UI-thread work in one loop: messages from any thread, SDL events, readiness
 * of watched descriptors and window timers, one round at a time in pumpOnce. Other threads reach
 * the loop through wake, which bumps an eventfd and pushes at most one SDL wake event until the
 * loop takes it. The FdPoller thread reports readiness by setting ioReady_ and waking the loop;
 * dispatchIo then polls without waiting and re-arms the poller. Senders block on sentDone_ until
 * runSent stores their result, or until failPendingSends releases them when the loop is destroyed.
 * Modal loops are nested pumpOnce loops linked through ModalState::nested.
 */
#include "platform/EventLoop.h"

#include <SDL.h>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/Clock.h"
#include "platform/FdPoller.h"

namespace zembla {

namespace {

// The first loop constructed becomes current and stays current until that loop is destroyed.
EventLoop* gCurrent = nullptr;

// One SDL event type wakes the loop; registered once per process.
uint32_t wakeEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace

// The constructing thread is the UI thread; isUiThread compares against it.
EventLoop::EventLoop() : uiThread_(std::this_thread::get_id()) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Registers the wake event type now, after the events subsystem is up.
    wakeEventType();
    // The callback runs on the poller thread, so it only sets an atomic flag and wakes the loop;
    // the descriptors are handled later by dispatchIo on the UI thread.
    poller_ = std::make_unique<FdPoller>([this] {
        ioReady_ = true;
        wake();
    });
    if (!gCurrent) gCurrent = this;
}

EventLoop::~EventLoop() {
    // Destroying the poller first joins its thread, so its callback can no longer touch this loop.
    poller_.reset();
    // Releases senders still blocked in sendMessage and sets closing_, so later posts and sends
    // are dropped.
    failPendingSends();
    if (gCurrent == this) gCurrent = nullptr;
    // Wake events still queued would reach a later loop as stray events.
    SDL_FlushEvent(wakeEventType());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    if (wakeFd_ >= 0) close(wakeFd_);
}

EventLoop* EventLoop::current() {
    return gCurrent;
}

// The eventfd write serves waitOnWakeFd; the SDL event serves SDL_WaitEventTimeout. Both are done
// because the loop may be sleeping in either.
void EventLoop::wake() {
    if (wakeFd_ >= 0) {
        uint64_t one = 1;
        ssize_t n = write(wakeFd_, &one, sizeof one);
        (void)n;  // the counter only saturates; the loop is awake either way
    }
    if (wakePending_.exchange(true)) return;  // a wake event is already on its way
    SDL_Event e{};
    e.type = wakeEventType();
    // A full SDL queue refuses the event; the next post must try again.
    if (SDL_PushEvent(&e) != 1) wakePending_ = false;
}

// --- Messages ---------------------------------------------------------------

void EventLoop::postMessage(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
    {
        // Both the push and the closing_ check happen under the lock, so a post can never land
        // after failPendingSends has cleared the queue.
        std::lock_guard lock(queueMutex_);
        if (closing_) return;
        posted_.push_back({window, {id, wparam, lparam}});
    }
    if (!isUiThread()) wake();
}

// The message and its result live on the sender's stack; sent_ holds only a pointer, and the
// sender does not return until done is set under queueMutex_.
intptr_t EventLoop::sendMessage(WindowHandle window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
    WindowMessage m{id, wparam, lparam};
    // On the UI thread the handler runs directly and skips the queue, so it can run ahead of
    // earlier posted messages.
    if (isUiThread()) return dispatch(window, m);
    SentMessage s{window, m};
    std::unique_lock lock(queueMutex_);
    if (closing_) return 0;
    sent_.push_back(&s);
    // The lock is dropped while waking so that wake never runs under queueMutex_.
    lock.unlock();
    wake();
    lock.lock();
    sentDone_.wait(lock, [&] { return s.done; });
    return s.result;
}

intptr_t EventLoop::dispatch(WindowHandle w, const WindowMessage& m) {
    return dispatcher_ ? dispatcher_(w, m) : 0;
}

// Each message is dispatched with the lock released, so a handler may post or send again without
// deadlock; done is set under the lock so that the waiter's predicate sees it.
bool EventLoop::runSent() {
    bool any = false;
    for (;;) {
        SentMessage* s;
        {
            std::lock_guard lock(queueMutex_);
            if (sent_.empty()) return any;
            s = sent_.front();
            sent_.pop_front();
        }
        intptr_t result = dispatch(s->window, s->message);
        {
            std::lock_guard lock(queueMutex_);
            s->result = result;
            s->done = true;
        }
        // notify_all because several threads may be waiting, each for its own message.
        sentDone_.notify_all();
        any = true;
    }
}

bool EventLoop::runPosted() {
    // Only what was queued when the round began, so a handler that posts to
    // itself cannot starve input and timers.
    size_t count;
    {
        std::lock_guard lock(queueMutex_);
        count = posted_.size();
    }
    for (size_t i = 0; i < count && !quit_; ++i) {
        Posted p;
        {
            std::lock_guard lock(queueMutex_);
            if (posted_.empty()) break;
            p = posted_.front();
            posted_.pop_front();
        }
        dispatch(p.window, p.message);
        // Sent messages run between posted ones, so a blocked sender waits for at most one posted
        // handler, not the whole batch.
        runSent();
    }
    // True when there was queued work at the start, even if quit stopped the round early.
    return count > 0;
}

void EventLoop::failPendingSends() {
    std::lock_guard lock(queueMutex_);
    closing_ = true;
    // Setting done without a result makes each waiting sendMessage return 0.
    for (SentMessage* s : sent_) s->done = true;
    sent_.clear();
    posted_.clear();
    sentDone_.notify_all();
}

bool EventLoop::hasQueuedWork() {
    std::lock_guard lock(queueMutex_);
    return !posted_.empty() || !sent_.empty();
}

// --- SDL events -----------------------------------------------------------

void EventLoop::handleSdlEvent(const SDL_Event& e) {
    // Wake events only end a wait; they never reach the sink.
    if (e.type == wakeEventType()) {
        wakePending_ = false;  // later posts push a new wake event
        return;
    }
    if (sink_) sink_(e);
}

bool EventLoop::pollSdl() {
    bool any = false;
    SDL_Event e;
    // A bounded batch, so a flood of input cannot starve the other sources.
    for (int i = 0; i < 256 && !quit_ && SDL_PollEvent(&e); ++i) {
        // Wake events do not count as work, so a round that only saw wakes can still go on to
        // wait.
        any = any || e.type != wakeEventType();
        handleSdlEvent(e);
    }
    return any;
}

// --- Timers ---------------------------------------------------------------

uint64_t EventLoop::timerNow() const {
    return clock_ ? clock_() : steadyMilliseconds();
}

void EventLoop::setTimer(WindowHandle window, uint32_t id, uint32_t intervalMs) {
    timers_.set(window, id, intervalMs, timerNow());
}

bool EventLoop::killTimer(WindowHandle window, uint32_t id) {
    return timers_.kill(window, id);
}

void EventLoop::killTimers(WindowHandle window) {
    timers_.killAll(window);
}

bool EventLoop::fireTimers() {
    // The clock is read once, so every timer in this round is checked against the same time.
    const uint64_t now = timerNow();
    bool any = false;
    while (!quit_) {
        auto due = timers_.takeDue(now);
        if (!due) break;
        dispatch(due->window, {kMsgTimer, due->id, 0});
        any = true;
    }
    return any;
}

// --- Descriptors ------------------------------------------------------------

bool EventLoop::watch(int fd, short events, IoHandler* handler) {
    // A descriptor can be watched only once; a second watch of the same fd returns false.
    if (fd < 0 || !handler) return false;
    for (Watch& w : watches_) {
        if (w.fd == fd) return false;
    }
    watches_.push_back({fd, events, handler});
    // The poller is re-armed at the end of the round, not here, so several changes in one round
    // cost one arm.
    watchesChanged_ = true;
    return true;
}

void EventLoop::setWatchEvents(int fd, short events) {
    for (Watch& w : watches_) {
        if (w.fd == fd && w.events != events) {
            w.events = events;
            watchesChanged_ = true;
        }
    }
}

void EventLoop::unwatch(int fd) {
    auto n = std::erase_if(watches_, [&](const Watch& w) { return w.fd == fd; });
    if (n) watchesChanged_ = true;
}

void EventLoop::rearmPoller() {
    pollScratch_.clear();
    for (const Watch& w : watches_) pollScratch_.push_back({w.fd, w.events, 0});
    if (pollScratch_.empty())
        poller_->disarm();
    else
        poller_->arm(pollScratch_);
    watchesChanged_ = false;
}

// Does nothing unless the poller has reported readiness since the last call.
bool EventLoop::dispatchIo() {
    if (!ioReady_.exchange(false)) return false;
    pollScratch_.clear();
    // A copy, because a handler may watch or unwatch and so change watches_ while this loop runs.
    watchScratch_ = watches_;
    for (const Watch& w : watchScratch_) pollScratch_.push_back({w.fd, w.events, 0});
    bool any = false;
    // A timeout of 0: the poller already saw readiness, so this poll only collects revents.
    if (!pollScratch_.empty() && poll(pollScratch_.data(), pollScratch_.size(), 0) > 0) {
        for (size_t i = 0; i < pollScratch_.size(); ++i) {
            const short revents = pollScratch_[i].revents;
            if (!revents) continue;
            // A handler may have closed this or another descriptor meanwhile.
            const Watch& w = watchScratch_[i];
            auto still = std::find_if(watches_.begin(), watches_.end(),
                                      [&](const Watch& x) { return x.fd == w.fd && x.handler == w.handler; });
            if (still == watches_.end()) continue;
            w.handler->onIoReady(w.fd, revents);
            any = true;
        }
    }
    // The poller disarmed itself when it fired; re-arming here lets it watch again.
    rearmPoller();
    return any;
}

// --- Running ------------------------------------------------------------------

void EventLoop::waitForWork(int capMs) {
    // Queued work, pending I/O or a quit needs no wait.
    if (hasQueuedWork() || ioReady_ || quit_) return;
    int64_t untilTimer = timers_.msUntilNext(timerNow());
    int64_t wait = capMs;
    // The shorter of the cap and the next timer wins, with negative meaning no limit; cap -1 and a
    // timer 40 ms away give 40, cap 100 and no timer give 100, cap -1 and no timer give an
    // unbounded wait.
    if (untilTimer >= 0 && (wait < 0 || untilTimer < wait)) wait = untilTimer;
    if (wait == 0) return;
    if (!sdlCanBlock()) {
        waitOnWakeFd(wait);
        return;
    }
    SDL_Event e;
    int got = wait < 0 ? SDL_WaitEvent(&e)
                       : SDL_WaitEventTimeout(&e, static_cast<int>(std::min<int64_t>(wait, INT_MAX)));
    // The one event taken by the wait is handled at once: a wake clears wakePending_, anything
    // else goes to the sink.
    if (got) handleSdlEvent(e);
}

bool EventLoop::sdlCanBlock() {
    // SDL is left to block only when video is up with a driver other than dummy or offscreen.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

void EventLoop::waitOnWakeFd(int64_t waitMs) {
    constexpr int64_t kSdlLookMs = 10;  // events pushed by code that does not wake us
    // Never longer than 10 ms, so SDL events pushed without a wake are still seen within that
    // time.
    const int64_t wait = waitMs < 0 ? kSdlLookMs : std::min(waitMs, kSdlLookMs);
    pollfd p{wakeFd_, POLLIN, 0};
    if (wakeFd_ < 0 || poll(&p, 1, static_cast<int>(wait)) <= 0) return;
    uint64_t count;
    // Reading resets the eventfd counter, so earlier wakes do not end the next wait at once.
    ssize_t n = read(wakeFd_, &count, sizeof count);
    (void)n;
}

bool EventLoop::pumpOnce(int waitMs) {
    // Order within a round: sent messages, posted messages, SDL input, descriptors, timers, then
    // the idle hook.
    bool any = runSent();
    any = runPosted() || any;
    any = pollSdl() || any;
    any = dispatchIo() || any;
    any = fireTimers() || any;
    if (idle_) idle_();
    // Sockets opened or closed this round are watched from now on, busy or not.
    if (watchesChanged_) rearmPoller();
    // With waitMs 0 the round never waits.
    if (!any && waitMs != 0) waitForWork(waitMs);
    return any;
}

void EventLoop::drain() {
    // At most 1000 rounds, so work that keeps renewing itself cannot hold drain forever.
    for (int i = 0; i < 1000 && pumpOnce(0); ++i) {
    }
}

int EventLoop::run() {
    while (!quit_) pumpOnce(-1);
    return quitCode_;
}

int EventLoop::runModal(ModalState& state) {
    // The current innermost modal, if any, records this one as nested so that ending it ends this
    // one too.
    ModalState* outer = modalStack_.empty() ? nullptr : modalStack_.back();
    if (outer) outer->nested = &state;
    modalStack_.push_back(&state);
    while (!state.ended && !quit_) pumpOnce(-1);
    modalStack_.pop_back();
    state.nested = nullptr;
    if (outer) outer->nested = nullptr;
    // Returns kQuitCode when the loop stopped because of quit before the state was ended.
    return state.ended ? state.code : kQuitCode;
}

void EventLoop::endModal(ModalState& state, int code) {
    state.ended = true;
    state.code = code;
    // Walks the chain of nested loops; those already ended keep their own codes.
    for (ModalState* inner = state.nested; inner; inner = inner->nested) {
        if (inner->ended) continue;
        inner->ended = true;
        inner->code = kQuitCode;
    }
}

void EventLoop::endModal(int code) {
    if (!modalStack_.empty()) endModal(*modalStack_.back(), code);
}

void EventLoop::quit(int code) {
    // Only the first quit code is kept; later calls still wake the loop.
    if (!quit_.load()) {
        quitCode_ = code;
        quit_ = true;
    }
    wake();
}

}  // namespace zembla
