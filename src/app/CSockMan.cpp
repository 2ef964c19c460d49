/*
 * Owns every connection in a fixed array of slots. destroy and destroyAll close a connection and
 * move it to retired_, and reap frees each retired one that is not busy in its own socket event.
 * reap runs on every destroy, destroyAll and connect, so a connection removed during its event is
 * freed at the next of those calls.
 */
#include "app/CSockMan.h"

#include <algorithm>
#include <cstdio>

#include "app/ShellActions.h"
#include "platform/HostInfo.h"

namespace zembla {

CSockMan& CSockMan::instance() {
    static CSockMan sockets;
    return sockets;
}

CSockMan::~CSockMan() {
    // retired_.clear then frees even connections still marked busy.
    destroyAll();
    retired_.clear();
}

void CSockMan::setNotifyWindow(EventLoop& loop, WindowHandle window, ShellActions* shell) {
    // Old connections go first, so none of them sends notices to the previous window.
    destroyAll();
    loop_ = &loop;
    notify_ = window;
    shell_ = shell;
    const HostInfo host = HostInfo::query();
    localHostName_ = host.name;
    localAddress_ = host.firstIPv4;
    if (host.error != 0) {
        char text[64];
        std::snprintf(text, sizeof text,
                      host.nameFailed ? "gethostname() error : %d" : "gethostbyname() error : %d",
                      host.error);
        lastError_ = text;
    }
}

int CSockMan::connect(const std::string& host, int port) {
    reap();
    if (loop_ == nullptr) {
        return -1;
    }
    // The first null entry is the lowest free slot.
    const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free == slots_.end()) {
        return -1;
    }
    const int slot = static_cast<int>(free - slots_.begin());
    auto sock = std::make_unique<CDataSock>(*loop_);
    if (!sock->start(notify_, host, port, slot)) {
        lastError_ = sock->lastError();
        if (shell_ != nullptr) {
            shell_->showMessage(lastError_, "", MessageIcon::Warning);
        }
        // The connection that did not start is freed here, when sock goes out of scope.
        return -1;  // the failure notice it posted finds the slot empty
    }
    *free = std::move(sock);
    return slot;
}

void CSockMan::send(int slot, const uint8_t* bytes, int length) {
    if (CDataSock* sock = socketAt(slot)) {
        sock->send(bytes, length);
    }
}

CDataSock* CSockMan::socketAt(int slot) const {
    return (slot >= 0 && slot < kSlots) ? slots_[static_cast<size_t>(slot)].get() : nullptr;
}

bool CSockMan::destroy(int slot) {
    if (socketAt(slot) == nullptr) {
        return false;
    }
    // A connection busy in its own event stays in retired_ after this reap.
    retire(std::move(slots_[static_cast<size_t>(slot)]));
    reap();
    return true;
}

void CSockMan::destroyAll() {
    for (auto& sock : slots_) {
        if (sock) {
            retire(std::move(sock));
        }
    }
    reap();
}

void CSockMan::retire(std::unique_ptr<CDataSock> sock) {
    // Closed at once, even when it must stay in memory until its event ends.
    sock->close();
    retired_.push_back(std::move(sock));
}

void CSockMan::reap() {
    std::erase_if(retired_, [](const std::unique_ptr<CDataSock>& sock) { return !sock->busy(); });
}

}  // namespace zembla
