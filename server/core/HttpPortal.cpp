#include "core/HttpPortal.h"

#include <chrono>

#include <httplib.h>

#include "core/AccountStore.h"
#include "core/CookieIdentity.h"
#include "core/ServerLog.h"
#include "model/results/LevelRule.h"

namespace zembla {

namespace {

std::string page(std::string_view title, const std::string& body) {
    return "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>" + std::string(title) +
           "</title></head><body><h1>" + std::string(title) + "</h1>" + body + "</body></html>";
}

std::string param(const httplib::Request& req, const char* key) {
    return req.has_param(key) ? req.get_param_value(key) : std::string();
}

// The value of one cookie of the request's Cookie header; empty when absent.
std::string cookie(const httplib::Request& req, std::string_view name) {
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
    std::string id = param(req, "user_id");
    std::string cn = param(req, "user_cn");
    CookieIdentity fromCookies;
    if (id.empty() && cn.empty() &&
        CookieIdentity::fromCookies(cookie(req, "AuthCookie"), cookie(req, "DataCookie"), fromCookies))
        id = fromCookies.userId;
    if (id.empty() && cn.empty()) return "<p>로그인 정보가 없습니다.</p>";
    std::string line = "<p class=\"who\">로그인: <b>" + HttpPortal::escape(id) + "</b>";
    if (!cn.empty()) line += " (회원번호 " + HttpPortal::escape(cn) + ")";
    return line + "</p>";
}

void reply(httplib::Response& res, std::string_view title, const std::string& body) {
    res.set_content(page(title, body), "text/html; charset=utf-8");
}

struct ShopItem {
    int code;
    const char* name;
    int periodDays;
    int uses;
};
const ShopItem kShopItems[] = {
    {201, "점프 입장권 아이템", 0, 1},
    {401, "슈퍼 방장 아이템", 30, 0},
    {501, "플러스 포인트 아이템", 7, 0},
    {1369, "슈퍼 매직아이 아이템", 0, 10},
};

}  // namespace

HttpPortal::HttpPortal() = default;
HttpPortal::~HttpPortal() {
    stop();
}

std::string HttpPortal::escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool HttpPortal::start(const std::string& host, uint16_t port, const std::string& dataDir,
                       const std::string& dbPath, std::string& error) {
    server_ = std::make_unique<httplib::Server>();
    dbPath_ = dbPath;
    routes();
    if (!dataDir.empty() && !server_->set_mount_point("/data", dataDir))
        serverLog("http: data folder %s not found; /data/ serves nothing", dataDir.c_str());
    int bound = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        error = "the web server cannot listen on " + host + ":" + std::to_string(port);
        server_.reset();
        return false;
    }
    port_ = static_cast<uint16_t>(bound);
    listenEnded_ = false;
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
    s.Get("/start", [](const httplib::Request& req, httplib::Response& res) {
        std::string body = whoLine(req) + "<ul><li>서버: " + escape(param(req, "server")) +
                           "</li><li>그룹: " + escape(param(req, "groupcode")) +
                           "</li><li>게임 코드: " + escape(param(req, "code")) +
                           "</li><li>사이트: " + escape(param(req, "SiteCode")) + "</li></ul>";
        reply(res, "시작 페이지", body);
    });
    s.Get("/profile", [this](const httplib::Request& req, httplib::Response& res) {
        std::string id = param(req, "user_id");
        AccountStore store;
        Account a;
        std::string error;
        if (id.empty() || !store.open(dbPath_, error) || !store.find(id, a)) {
            res.status = 404;
            return reply(res, "프로필", "<p>없는 사용자입니다.</p>");
        }
        int level = LevelRule::levelOf(a.points);
        reply(res, "프로필",
              "<p class=\"who\">" + escape(a.nickname) + " (" + escape(a.userId) + ")</p><p>" +
                  std::string(LevelRule::gradeName(level)) + " Lv." + std::to_string(level) + " · " +
                  std::to_string(a.wins) + "승 " + std::to_string(a.losses) + "패 · " +
                  std::to_string(a.points) + "점</p>");
    });
    auto shop = [](const httplib::Request& req, httplib::Response& res, std::string_view title) {
        std::string body =
            whoLine(req) +
            "<form action=\"/shop/buy\" method=\"get\">아이디 <input name=\"user_id\" value=\"" +
            escape(param(req, "user_id")) + "\"><input type=\"hidden\" name=\"type\" value=\"1\">";
        for (const ShopItem& item : kShopItems)
            body += "<p><button name=\"Itemcode\" value=\"" + std::to_string(item.code) + "\">" + item.name +
                    " 구매</button></p>";
        reply(res, title, body + "</form>");
    };
    s.Get("/shop",
          [shop](const httplib::Request& req, httplib::Response& res) { shop(req, res, "아이템 상점"); });
    s.Get("/shop2",
          [shop](const httplib::Request& req, httplib::Response& res) { shop(req, res, "기능 아이템"); });
    s.Get("/cash", [](const httplib::Request& req, httplib::Response& res) {
        reply(res, "캐시 충전", whoLine(req) + "<p>로컬 서버에서는 캐시가 필요하지 않습니다.</p>");
    });
    s.Get("/shop/buy", [this](const httplib::Request& req, httplib::Response& res) {
        int code = std::atoi(param(req, "Itemcode").c_str());
        const ShopItem* item = nullptr;
        for (const ShopItem& i : kShopItems)
            if (i.code == code) item = &i;
        AccountStore store;
        Account a;
        std::string error;
        if (!item || !store.open(dbPath_, error) || !store.find(param(req, "user_id"), a)) {
            res.status = 400;
            return reply(res, "구매 실패", "<p>아이디나 아이템이 올바르지 않습니다.</p>");
        }
        int64_t number = store.addItem(a.number, item->code, item->periodDays, item->uses);
        // The shop window reads this address (it contains "Status=") and tells the game server.
        std::string report = "/shop/done?Status=_buyend_&type=1&Itemcode=" + std::to_string(item->code) +
                             "&Itemno=" + std::to_string(number);
        res.set_header("Refresh", "0; url=" + report);
        reply(res, "구매 완료",
              "<p>" + std::string(item->name) + "을(를) 구매했습니다.</p><p><a href=\"" + escape(report) +
                  "\">확인</a></p>");
    });
    s.Get("/shop/done", [](const httplib::Request& req, httplib::Response& res) {
        reply(res, "구매 완료", "<p>상점 창을 닫아 주세요.</p>");
    });
}

}  // namespace zembla
