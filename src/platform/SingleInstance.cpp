/*
 * Keeps one copy running through a lock file and a Unix socket beside it, both named from the
 * cleaned name in the runtime folder. acquire must come first. A copy told First may then call
 * listen to hear requests on the event loop, while one told AlreadyRunning calls activateRunning
 * to send the fixed request. Accepted connections stay in clients_ until their one read. The
 * lock's descriptor stays open for the object's life, so the lock is held exactly that long.
 */
#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zembla {

namespace {

constexpr char kRequest[] = "activate\n";
// At most this many accepted connections wait for their request at once.
constexpr size_t kMaxClients = 8;

std::string cleanName(const std::string& name) {
    std::string out;
    // "Zembla 2.0" becomes "Zembla_2_0"; bytes of 0x80 and above are replaced as well.
    for (unsigned char c : name) out += (std::isalnum(c) || c == '-' || c == '_') && c < 0x80 ? char(c) : '_';
    return out.empty() ? "_" : out;
}

bool fillAddress(const std::string& path, sockaddr_un& addr) {
    addr = {};
    addr.sun_family = AF_UNIX;
    // The path and its terminating NUL must fit in sun_path, or false is returned.
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::string SingleInstance::runtimeFolder() {
    // Only an absolute XDG_RUNTIME_DIR is taken.
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg == '/') return xdg;
    // A private folder in /tmp: made with mode 0700, and refused when someone
    // else owns it or may write to it (it could hold a planted socket).
    std::string dir = "/tmp/zembla-" + std::to_string(getuid());
    // The result is not checked, because an existing folder is judged by the lstat below, which
    // does not follow a symbolic link and so refuses one.
    mkdir(dir.c_str(), 0700);
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077))
        return {};
    return dir;
}

SingleInstance::SingleInstance(std::string name, std::string folder) {
    if (folder.empty()) folder = runtimeFolder();
    // With no usable folder both paths stay empty, so acquire reports Failed and the socket calls
    // return false.
    if (folder.empty()) return;
    const std::string base = folder + "/zembla-" + cleanName(name);
    lockPath_ = base + ".lock";
    socketPath_ = base + ".sock";
}

SingleInstance::~SingleInstance() {
    for (int fd : clients_) closeClient(fd);
    // Only the copy that listened removes the socket file; the lock file stays on disk, and its
    // lock ends with the close below.
    if (listenFd_ >= 0) {
        if (loop_) loop_->unwatch(listenFd_);
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    if (lockFd_ >= 0) close(lockFd_);
}

SingleInstance::Outcome SingleInstance::acquire() {
    // Calling again after success keeps the lock held.
    if (lockFd_ >= 0) return Outcome::First;
    if (lockPath_.empty()) return Outcome::Failed;
    // O_NOFOLLOW refuses a symbolic link in place of the lock file.
    int fd = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Outcome::Failed;
    // LOCK_NB returns at once; EWOULDBLOCK means another process holds the lock, and any other
    // error is a failure.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? Outcome::AlreadyRunning : Outcome::Failed;
    }
    lockFd_ = fd;
    return Outcome::First;
}

bool SingleInstance::listen(EventLoop& loop, std::function<void()> onActivate) {
    sockaddr_un addr;
    if (lockFd_ < 0 || listenFd_ >= 0 || !fillAddress(socketPath_, addr)) return false;
    // Holding the lock makes any socket file left there a dead copy's.
    unlink(socketPath_.c_str());
    // The socket is non-blocking, so accepting after a readiness report never stalls the loop.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
        close(fd);
        return false;
    }
    listenFd_ = fd;
    loop_ = &loop;
    onActivate_ = std::move(onActivate);
    loop.watch(fd, POLLIN, this);
    return true;
}

bool SingleInstance::activateRunning() {
    sockaddr_un addr;
    if (!fillAddress(socketPath_, addr)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Sends the request's 9 bytes without its NUL, and only a full send counts as success;
    // MSG_NOSIGNAL turns a closed peer into an error, not SIGPIPE.
    bool ok =
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        send(fd, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRequest - 1);
    close(fd);
    return ok;
}

void SingleInstance::closeClient(int fd) {
    if (loop_) loop_->unwatch(fd);
    close(fd);
}

void SingleInstance::onIoReady(int fd, short revents) {
    if (fd == listenFd_) {
        int client = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) return;
        // When eight clients are already waiting, the new one is closed unread.
        if (clients_.size() >= kMaxClients) {
            close(client);
            return;
        }
        clients_.push_back(client);
        loop_->watch(client, POLLIN, this);
        return;
    }
    // The buffer is zeroed and one byte longer than the request text, and at most that text's 9
    // bytes are read.
    char buffer[sizeof kRequest] = {};
    ssize_t n = recv(fd, buffer, sizeof buffer - 1, 0);
    // A spurious wake-up keeps the client waiting; end of stream, an error or any data closes it.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // One request per connection; whatever else arrives is not ours.
    std::erase(clients_, fd);
    closeClient(fd);
    // Only exactly the request's bytes call onActivate_.
    if (n == static_cast<ssize_t>(sizeof kRequest - 1) && std::memcmp(buffer, kRequest, n) == 0 &&
        onActivate_)
        onActivate_();
}

}  // namespace zembla
