// CSockMan: the table of 20 connection slots. The client keeps at most two
// connections at a time (the master server and the current game server); the
// slot numbers are what the rest of the program stores.
//
// A connection taken out of the table while one of its own socket events is
// being handled (the dispatcher closing it inside a message it sent) is
// closed at once and freed after that event is over.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CDataSock.h"

namespace zembla {

class EventLoop;
class ShellActions;

class CSockMan {
  public:
    static constexpr int kSlots = 20;

    static CSockMan& instance();

    CSockMan() = default;
    virtual ~CSockMan();
    CSockMan(const CSockMan&) = delete;
    CSockMan& operator=(const CSockMan&) = delete;

    // Destroys every connection, stores where notifications go and reads this
    // computer's host name and address. `shell` shows a connect that cannot start.
    void setNotifyWindow(EventLoop& loop, WindowHandle window, ShellActions* shell);
    // The lowest empty slot with a connection being opened there, or -1: no
    // free slot (nothing shown), or the connect could not start (its error
    // text shown; the slot stays empty).
    int connect(const std::string& host, int port);
    // Ignored for a slot outside 0..19 or an empty one.
    void send(int slot, const uint8_t* bytes, int length);
    CDataSock* socketAt(int slot) const;
    // Closes the connection without any notification; whether there was one.
    bool destroy(int slot);
    void destroyAll();

    const std::string& localAddress() const { return localAddress_; }
    const std::string& localHostName() const { return localHostName_; }
    const std::string& lastError() const { return lastError_; }

  private:
    void retire(std::unique_ptr<CDataSock> sock);
    void reap();

    EventLoop* loop_ = nullptr;
    WindowHandle notify_ = kNoWindow;
    ShellActions* shell_ = nullptr;
    std::array<std::unique_ptr<CDataSock>, kSlots> slots_;
    std::vector<std::unique_ptr<CDataSock>> retired_;
    std::string localAddress_;
    std::string localHostName_;
    std::string lastError_;
};

}  // namespace zembla
