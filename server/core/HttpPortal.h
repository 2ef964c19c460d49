// The portal's web pages and the picture files, on their own thread: the
// channel-screen page, the start page, the web profile, the shop tabs with a
// purchase that reports back through a "Status=" address, the cash charge,
// the room banner, and every file of the data folder under /data/.
// The pages show who is logged in from their query; every value echoed is
// HTML-escaped. Purchases and profiles use their own store on the same file.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace zembla {

class HttpPortal {
  public:
    HttpPortal();
    ~HttpPortal();
    HttpPortal(const HttpPortal&) = delete;
    HttpPortal& operator=(const HttpPortal&) = delete;

    // Binds (port 0: any free port) and starts serving; false with a message.
    bool start(const std::string& host, uint16_t port, const std::string& dataDir, const std::string& dbPath,
               std::string& error);
    uint16_t port() const { return port_; }
    void stop();

    static std::string escape(std::string_view text);

  private:
    void routes();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    std::string dbPath_;
    uint16_t port_ = 0;
};

}  // namespace zembla
