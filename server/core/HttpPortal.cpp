/*
 * Runs the local web server on its own thread: pages that show who is logged in from the query or
 * the log-in cookies, a profile read from the account store, a /data folder mount, and the item
 * shop, whose pages serve only the account the cookies name. start binds the port, registers the
 * routes and then runs listen_after_bind on the thread; stop waits for that loop to be running or
 * finished before stopping and joining it, and the destructor calls stop. The profile page and
 * each shop request open their own repository through the opener given to start, while every shop
 * page shares the one ShopTokens the portal owns.
 */
#include "core/HttpPortal.h"

#include <chrono>
#include <ctime>

#include <httplib.h>

#include "core/AccountRepository.h"
#include "core/CookieIdentity.h"
#include "core/HtmlEscape.h"
#include "core/ServerLog.h"
#include "core/shop/ItemShop.h"
#include "core/shop/ShopCatalogue.h"
#include "core/shop/ShopPages.h"
#include "core/shop/ShopTokens.h"
#include "model/results/LevelRule.h"

namespace zembla {

namespace {

// The title appears in both the title and the h1 and, like the body, goes in as given; the callers
// escape whatever comes from a request.
std::string page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body><h1>" + std::string(title) + "</h1>" + body + "</body></html>";
}

// An absent key and an empty value both give an empty string.
std::string param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

// The value of one cookie of the request's Cookie header; empty when absent.
std::string cookie(const httplib::Request& req, std::string_view name) {
    // Pairs are split on ';' and their leading spaces dropped. For "a=1; AuthCookie=xyz" and the
    // name AuthCookie, "a=1" fails and "AuthCookie=xyz" returns "xyz"; "AuthCookieX=1" never
    // matches, since the character after the name must be '='. The first match wins.
    const std::string header = req.get_header_value("Cookie");
    std::string_view rest = header;
    while (!rest.empty()) {
        const size_t end = rest.find(';');
        std::string_view pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
        if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
            return std::string(pair.substr(name.size() + 1));
    }
    return {};
}

// "<user> 님" from the query's user id or account number, else from the log-in
// cookies the game's web pages carry, or a note that nobody is named.
std::string whoLine(const httplib::Request& req) {
    // Query values win: the cookies are read only when both user_id and user_cn are missing, and
    // only the user id comes from them.
    std::string id = param(req, "user_id");
    std::string cn = param(req, "user_cn");
    CookieIdentity fromCookies;
    if (id.empty() && cn.empty() &&
        CookieIdentity::fromCookies(cookie(req, "AuthCookie"), cookie(req, "DataCookie"), fromCookies))
        id = fromCookies.userId;
    if (id.empty() && cn.empty()) return "<p>로그인 정보가 없습니다.</p>";
    // Both values are escaped; when only user_cn is given, the bold name is empty.
    std::string line = "<p class=\"who\">로그인: <b>" + HttpPortal::escape(id) + "</b>";
    if (!cn.empty()) line += " (회원번호 " + HttpPortal::escape(cn) + ")";
    return line + "</p>";
}

void reply(httplib::Response& res, std::string_view title, const std::string& body) {
    res.set_content(page(title, body), "text/html; charset=utf-8");
}

// The account of the log-in cookies the game's web pages carry
// (AuthCookie and DataCookie; the cookies are never logged). False when they
// name nobody the store knows.
bool cookieAccount(const httplib::Request& req, AccountRepository& repo, Account& out) {
    // Both steps must succeed, so cookies that decode to an id the store lacks also give false.
    CookieIdentity identity;
    return CookieIdentity::fromCookies(cookie(req, "AuthCookie"), cookie(req, "DataCookie"), identity) &&
           repo.find(identity.userId, out);
}

ShopForm formOf(const httplib::Request& req) {
    ShopForm form;
    // Every request parameter goes into the form, repeated keys included.
    for (const auto& [key, value] : req.params) form.add(key, value);
    return form;
}

void replyPage(httplib::Response& res, int status, const std::string& html) {
    res.status = status;
    res.set_content(html, "text/html; charset=utf-8");
}

// Wall-clock seconds, unlike the game's steady clock; the shop's item pages and item use take it
// as the current time.
int64_t wallSeconds() {
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

// One token set per portal, shared by every shop page and ItemShop.
HttpPortal::HttpPortal() : tokens_(std::make_unique<ShopTokens>()) {}
HttpPortal::~HttpPortal() {
    stop();
}

std::string HttpPortal::escape(std::string_view text) {
    return htmlEscape(text);
}

bool HttpPortal::start(const std::string& host, uint16_t port, const std::string& dataDir,
                       RepositoryOpener opener, std::string& error) {
    server_ = std::make_unique<httplib::Server>();
    openRepository_ = std::move(opener);
    routes();
    // The data folder is optional; one that cannot be mounted is logged and the server still
    // starts.
    if (!dataDir.empty() && !server_->set_mount_point("/data", dataDir))
        serverLog("http: data folder %s not found; /data/ serves nothing", dataDir.c_str());
    // Port 0 binds any free port and yields the number chosen, which then becomes port_; a given
    // port yields itself on success or -1 on failure.
    int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error = "the web server cannot listen on " + host + ":" + std::to_string(port);
        // On failure the server is dropped and no thread starts, so stop has nothing to join.
        server_.reset();
        return false;
    }
    port_ = static_cast<uint16_t>(bound);
    listenEnded_ = false;
    // listenEnded_ is set once listen returns, which lets stop end its wait if the loop finished
    // without ever running.
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    return true;
}

// The web server's stop only takes effect once its accept loop runs: a stop
// that came before the thread got there would be lost and the join would
// wait for ever (seen on a loaded machine as a server that ignored SIGTERM).
// So it waits for the loop to run, or to have ended on its own, first.
void HttpPortal::stop() {
    if (thread_.joinable()) {
        while (!server_->is_running() && !listenEnded_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_->stop();
        thread_.join();
    }
    // Also reached when start failed or never ran.
    server_.reset();
}

void HttpPortal::routes() {
    httplib::Server& s = *server_;
    s.Get("/", [](const httplib::Request& req, httplib::Response& res) {
        reply(res, "Zembla 로컬 서버", whoLine(req) + "<p><a href=\"/channel\">채널</a></p>");
    });
    s.Get("/channel", [](const httplib::Request& req, httplib::Response& res) {
        reply(res, "채널 선택", whoLine(req) + "<p>원하는 채널을 골라 입장하세요.</p>");
    });
    s.Get("/banner", [](const httplib::Request& req, httplib::Response& res) {
        reply(res, "게임방 배너", "<p>즐거운 틀린그림찾기!</p>");
    });
    // Each of the four query values is escaped before it is shown.
    s.Get("/start", [](const httplib::Request& req, httplib::Response& res) {
        std::string body = whoLine(req) + "<ul><li>서버: " + escape(param(req, "server")) +
                           "</li><li>그룹: " + escape(param(req, "groupcode")) +
                           "</li><li>게임 코드: " + escape(param(req, "code")) +
                           "</li><li>사이트: " + escape(param(req, "SiteCode")) + "</li></ul>";
        reply(res, "시작 페이지", body);
    });
    // A repository is opened per request; a missing id, no repository or no such account all
    // answer 404.
    s.Get("/profile", [this](const httplib::Request& req, httplib::Response& res) {
        std::string id = param(req, "user_id");
        std::unique_ptr<AccountRepository> store = openRepository_();
        Account a;
        if (id.empty() || !store || !store->find(id, a)) {
            res.status = 404;
            return reply(res, "프로필", "<p>없는 사용자입니다.</p>");
        }
        // The level comes from the points through LevelRule and is shown with its grade name.
        int level = LevelRule::levelOf(a.points);
        reply(res, "프로필",
              "<p class=\"who\">" + escape(a.nickname) + " (" + escape(a.userId) + ")</p><p>" +
                  std::string(LevelRule::gradeName(level)) + " Lv." + std::to_string(level) + " · " +
                  std::to_string(a.wins) + "승 " + std::to_string(a.losses) + "패 · " +
                  std::to_string(a.points) + "점</p>");
    });
    shopRoutes();
}

// The shop: its user is the account of the request's cookies, never one the
// address names; without one every shop page says so (403).
void HttpPortal::shopRoutes() {
    httplib::Server& s = *server_;
    using Page =
        std::function<void(AccountRepository&, const Account&, const httplib::Request&, httplib::Response&)>;
    // withAccount wraps a shop page: 503 when no repository opens, 403 when the cookies name no
    // stored account, else the page runs with that repository and account.
    auto withAccount = [this](Page page) {
        return [this, page](const httplib::Request& req, httplib::Response& res) {
            std::unique_ptr<AccountRepository> repo = openRepository_();
            if (!repo) return replyPage(res, 503, ShopPages::answer({503, "상점을 열 수 없습니다.", {}}));
            Account account;
            if (!cookieAccount(req, *repo, account)) return replyPage(res, 403, ShopPages::notLoggedIn());
            page(*repo, account, req, res);
        };
    };
    s.Get("/shop", withAccount([this](AccountRepository&, const Account& a, const httplib::Request& req,
                                      httplib::Response& res) {
              // "default": the item the shop was opened for; anything else highlights nothing.
              std::optional<int64_t> pick = formOf(req).number("default", ItemShop::kMaxItemCode);
              replyPage(res, 200,
                        ShopPages::functionalItems(a, *tokens_, pick ? static_cast<int32_t>(*pick) : 0));
          }));
    s.Get("/shop2", withAccount([](AccountRepository& repo, const Account& a, const httplib::Request&,
                                   httplib::Response& res) {
              // Lists the items the store holds under the account's number.
              replyPage(res, 200, ShopPages::myItems(a, repo.items(a.number), wallSeconds()));
          }));
    s.Get("/shop/use", withAccount([this](AccountRepository& repo, const Account& a,
                                          const httplib::Request& req, httplib::Response& res) {
              // The item must be one the cookie's account owns; a missing or rejected itemno
              // leaves number empty and ends in 404.
              std::optional<int64_t> number = formOf(req).number("itemno", ItemShop::kMaxItemNumber);
              for (const OwnedItem& item : repo.items(a.number))
                  if (number && item.number == *number)
                      return replyPage(res, 200, ShopPages::usePage(a, item, *tokens_, wallSeconds()));
              replyPage(res, 404, ShopPages::answer({404, "가지고 있지 않은 아이템입니다.", {}}));
          }));
    s.Get("/cash", withAccount([](AccountRepository&, const Account& a, const httplib::Request&,
                                  httplib::Response& res) { replyPage(res, 200, ShopPages::cash(a)); }));
    auto answer = [](httplib::Response& res, const ShopAnswer& a) {
        // The shop window also reads a Refresh header's address.
        if (!a.statusAddress.empty()) res.set_header("Refresh", "0; url=" + a.statusAddress);
        replyPage(res, a.httpStatus, ShopPages::answer(a));
    };
    // Buy and use each build an ItemShop over this request's repository and the shared tokens, and
    // answer with its result.
    s.Post("/shop/buy", withAccount([this, answer](AccountRepository& repo, const Account& a,
                                                   const httplib::Request& req, httplib::Response& res) {
               answer(res, ItemShop(repo, *tokens_).buy(a, formOf(req)));
           }));
    s.Post("/shop/use", withAccount([this, answer](AccountRepository& repo, const Account& a,
                                                   const httplib::Request& req, httplib::Response& res) {
               answer(res, ItemShop(repo, *tokens_).use(a, formOf(req), wallSeconds()));
           }));
    // Not wrapped by withAccount, so it answers without any cookies.
    s.Get("/shop/done", [](const httplib::Request&, httplib::Response& res) {
        replyPage(res, 200, ShopPages::page("완료", "<p class=\"note\">처리되었습니다.</p>"));
    });
}

}  // namespace zembla
