// The system's requests to end the program — SIGTERM (a desktop session
// logging out, `kill`), SIGINT (Ctrl+C in a terminal) and SIGHUP (the
// terminal closed) — handed to the UI thread through the loop. The handler
// only writes the signal's number into a pipe the loop watches; the program
// decides there how to end. SDL must not install its own handlers (UiHost
// starts the video with SDL_HINT_NO_SIGNAL_HANDLERS), or it would turn them
// into a close-box event.
#pragma once

#include <functional>

#include "platform/EventLoop.h"

namespace zembla {

class EndSignals final : public IoHandler {
  public:
    using Handler = std::function<void(int signal)>;

    explicit EndSignals(EventLoop& loop) : loop_(loop) {}
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    // Installs the handlers; false when the pipe cannot be made or another
    // EndSignals is active.
    bool start(Handler onSignal);
    // The default handlers come back.
    void stop();
    void setHandler(Handler onSignal) { onSignal_ = std::move(onSignal); }

    void onIoReady(int fd, short revents) override;

  private:
    EventLoop& loop_;
    Handler onSignal_;
    bool started_ = false;
};

}  // namespace zembla
