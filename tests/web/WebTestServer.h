// A loopback HTTP server with the pages the web tests visit. It records every
// request's path, query and Cookie header.
#pragma once

#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zembla::test {

struct SeenRequest {
    std::string path;
    std::string target;  // path and query as sent
    std::string cookies;
};

class WebTestServer {
  public:
    WebTestServer() {
        page("/cookies", "#ffffff", "<p>cookies</p>");
        // Top half: a status report of the shop; bottom half: an ordinary link.
        page("/links", "#00ff00",
             "<a id='status' href='/shop/done?Status=_buyend_&type=1&Itemcode=201&Itemno=7' "
             "style='position:absolute;left:0;top:0;width:100%;height:50%'>status</a>"
             "<a id='plain' href='/landed' "
             "style='position:absolute;left:0;top:50%;width:100%;height:50%'>plain</a>");
        page("/landed", "#0000ff", "<p>landed</p>");
        page("/shop/done", "#ffff00", "<p>done</p>");
        page("/closer", "#ff00ff", "<script>setTimeout(function () { window.close(); }, 50);</script>");
        page("/form", "#00ffff",
             "<input id='f' "
             "style='position:absolute;left:0;top:0;width:100%;height:100%;font-size:40px;background:#00ffff;"
             "border:0'>"
             "<script>document.getElementById('f').addEventListener('input', function (e) {"
             "  if (e.target.value.indexOf('\\ud55c\\uae00') >= 0)"
             "    location.href = '/typed?v=' + encodeURIComponent(e.target.value); });</script>");
        page("/typed", "#ffffff", "<p>typed</p>");
        page("/opener", "#808080",
             "<script>document.cookie = 'pageCookie=fromOpener; path=/';</script>"
             "<a href='/landed?via=new' target='_blank' "
             "style='position:absolute;left:0;top:0;width:100%;height:100%'>open</a>");
        page("/screen", "#ff0000",
             "<div style='position:absolute;left:0;top:60px;right:0;bottom:0;background:#f4f1e8;"
             "font:bold 28px sans-serif;padding:24px'>포털 웹 페이지<br>"
             "<span style='font-size:18px;font-weight:normal'>아이템 상점 · 캐쉬충전</span>"
             "<button style='display:block;margin-top:20px;font-size:18px'>구매하기</button></div>");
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

    std::vector<SeenRequest> seen(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<SeenRequest> out;
        for (const SeenRequest& r : seen_)
            if (r.path == path) out.push_back(r);
        return out;
    }
    size_t count(const std::string& path) const { return seen(path).size(); }

  private:
    void page(const std::string& path, const std::string& colour, const std::string& body) {
        const std::string html =
            "<!DOCTYPE html><html><head><meta charset='utf-8'></head>"
            "<body style='margin:0;background:" +
            colour + "'>" + body + "</body></html>";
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
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
};

}  // namespace zembla::test
