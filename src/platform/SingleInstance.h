// One running copy per user and name.
//
// The first copy takes an exclusive lock on a file (flock, released by the
// system when the process ends, however it ends) and listens on a Unix socket
// beside it. A second copy finds the lock taken, connects to the socket and
// asks the first to bring its window forward, then exits.
//
// The files live in $XDG_RUNTIME_DIR, or else in /tmp/zembla-<uid>, a folder
// that must belong to the user and be closed to everyone else.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/EventLoop.h"

namespace zembla {

class SingleInstance final : private IoHandler {
  public:
    enum class Outcome { First, AlreadyRunning, Failed };

    // name: letters, digits, '-' and '_' are kept, anything else becomes '_'.
    // folder: where the lock and socket go; empty picks the user's runtime folder.
    explicit SingleInstance(std::string name, std::string folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Outcome acquire();
    // The first copy: hear activation requests on the loop.
    bool listen(EventLoop& loop, std::function<void()> onActivate);
    // A later copy: ask the first copy to come forward. False when it cannot be reached.
    bool activateRunning();

    const std::string& lockPath() const { return lockPath_; }
    const std::string& socketPath() const { return socketPath_; }

  private:
    void onIoReady(int fd, short revents) override;
    void closeClient(int fd);
    static std::string runtimeFolder();

    std::string lockPath_, socketPath_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    EventLoop* loop_ = nullptr;
    std::function<void()> onActivate_;
    std::vector<int> clients_;
};

}  // namespace zembla
