// A loopback HTTP server with the pages the web tests visit. It records every
// request's path, query and Cookie header.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zembla::test {

// Each page's background as the composed page shows it (RGB555). Every page
// has its own, and none is white (a control before its first page) or blue
// (the dialog around it), so seeing the colour proves that page was drawn.
namespace page_colour {
inline constexpr uint16_t kCookies = 0x7E00;     // orange
inline constexpr uint16_t kLinks = 0x03E0;       // green
inline constexpr uint16_t kLanded = 0x0210;      // teal
inline constexpr uint16_t kShopDone = 0x7FE0;    // yellow
inline constexpr uint16_t kCloser = 0x7C1F;      // magenta
inline constexpr uint16_t kForm = 0x03FF;        // cyan
inline constexpr uint16_t kTyped = 0x4010;       // purple
inline constexpr uint16_t kOpener = 0x4100;      // brown
inline constexpr uint16_t kScreen = 0x7C00;      // red
inline constexpr uint16_t kCorner = 0x2108;      // dark grey, with a marker square
inline constexpr uint16_t kCornerMark = 0x6318;  // light grey
}  // namespace page_colour

struct SeenRequest {
    std::string path;
    std::string target;  // path and query as sent
    std::string cookies;
};

class WebTestServer {
  public:
    WebTestServer() {
        using namespace page_colour;
        page("/cookies", kCookies, "<p>cookies</p>");
        // Top half: a status report of the shop; bottom half: an ordinary link.
        page("/links", kLinks,
             "<a id='status' href='/shop/done?Status=_buyend_&type=1&Itemcode=201&Itemno=7' "
             "style='position:absolute;left:0;top:0;width:100%;height:50%'>status</a>"
             "<a id='plain' href='/landed' "
             "style='position:absolute;left:0;top:50%;width:100%;height:50%'>plain</a>");
        page("/landed", kLanded, "<p>landed</p>");
        page("/shop/done", kShopDone, "<p>done</p>");
        page("/closer", kCloser, "<script>setTimeout(function () { window.close(); }, 50);</script>");
        page("/form", kForm,
             "<input id='f' "
             "style='position:absolute;left:0;top:0;width:100%;height:100%;font-size:40px;background:" +
                 css(kForm) +
                 ";border:0'>"
                 "<script>document.getElementById('f').addEventListener('input', function (e) {"
                 "  if (e.target.value.indexOf('\\ud55c\\uae00') >= 0)"
                 "    location.href = '/typed?v=' + encodeURIComponent(e.target.value); });</script>");
        page("/typed", kTyped, "<p>typed</p>");
        page("/opener", kOpener,
             "<script>document.cookie = 'pageCookie=fromOpener; path=/';</script>"
             "<a href='/landed?via=new' target='_blank' "
             "style='position:absolute;left:0;top:0;width:100%;height:100%'>open</a>");
        page("/screen", kScreen,
             "<div style='position:absolute;left:0;top:60px;right:0;bottom:0;background:#f4f1e8;"
             "font:bold 28px sans-serif;padding:24px'>포털 웹 페이지<br>"
             "<span style='font-size:18px;font-weight:normal'>아이템 상점 · 캐쉬충전</span>"
             "<button style='display:block;margin-top:20px;font-size:18px'>구매하기</button></div>");
        // A square pinned to the bottom right corner of the viewport: where it
        // shows tells the size the page was laid out for.
        page("/corner", kCorner,
             "<div style='position:fixed;right:0;bottom:0;width:8px;height:8px;background:" +
                 css(kCornerMark) + "'></div>");
        server_.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("<html><body>cookie page</body></html>", "text/html; charset=utf-8");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~WebTestServer() {
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // The background of the page at path (without its query).
    uint16_t colour(const std::string& path) const { return colours_.at(path.substr(0, path.find('?'))); }

    std::vector<SeenRequest> seen(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<SeenRequest> out;
        for (const SeenRequest& r : seen_)
            if (r.path == path) out.push_back(r);
        return out;
    }
    size_t count(const std::string& path) const { return seen(path).size(); }
    // Requests for exactly this path and query.
    size_t countFor(const std::string& target) const {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const SeenRequest& r : seen_) n += r.target == target;
        return n;
    }
    // The last request for exactly this path and query.
    std::optional<SeenRequest> lastFor(const std::string& target) const {
        std::lock_guard lock(mutex_);
        for (auto it = seen_.rbegin(); it != seen_.rend(); ++it)
            if (it->target == target) return *it;
        return std::nullopt;
    }

  private:
    // The CSS colour whose RGB555 form is rgb555: every channel a multiple of 8.
    static std::string css(uint16_t rgb555) {
        char text[24];
        std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", ((rgb555 >> 10) & 31) * 8, ((rgb555 >> 5) & 31) * 8,
                      (rgb555 & 31) * 8);
        return text;
    }
    void page(const std::string& path, uint16_t colour, const std::string& body) {
        colours_[path] = colour;
        const std::string html =
            "<!DOCTYPE html><html><head><meta charset='utf-8'></head>"
            "<body style='margin:0;background:" +
            css(colour) + "'>" + body + "</body></html>";
        server_.Get(path, [this, html](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_header("Cache-Control", "no-store");
            res.set_content(html, "text/html; charset=utf-8");
        });
    }
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.path, req.target, req.get_header_value("Cookie")});
    }

    httplib::Server server_;
    std::map<std::string, uint16_t> colours_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

}  // namespace zembla::test
