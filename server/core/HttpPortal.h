// The portal's web pages and the picture files, on their own thread: the
// channel-screen page, the start page, the web profile, the item shop
// (core/shop: functional items, my items, the use page, the cash charge), the
// room banner, and every file of the data folder under /data/.
// The shop knows its user only from the log-in cookies the game's web pages
// carry, never from the address; every value echoed is HTML-escaped. Each
// request opens its own account repository.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace zembla {

class AccountRepository;
class ShopTokens;

class HttpPortal {
  public:
    // A repository for one request; null when the store cannot be opened.
    using RepositoryOpener = std::function<std::unique_ptr<AccountRepository>()>;

    HttpPortal();
    ~HttpPortal();
    HttpPortal(const HttpPortal&) = delete;
    HttpPortal& operator=(const HttpPortal&) = delete;

    // Binds (port 0: any free port) and starts serving; false with a message.
    bool start(const std::string& host, uint16_t port, const std::string& dataDir, RepositoryOpener opener,
               std::string& error);
    uint16_t port() const { return port_; }
    void stop();

    static std::string escape(std::string_view text);

  private:
    void routes();
    void shopRoutes();

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    RepositoryOpener openRepository_;
    std::unique_ptr<ShopTokens> tokens_;
    uint16_t port_ = 0;
};

}  // namespace zembla
