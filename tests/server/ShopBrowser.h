// The shop's pages as the game's web window sees them: every request carries
// the user's log-in cookies; a purchase or a use takes the token of the form
// the page showed, as a click on its button does.
#pragma once

#include <httplib.h>

#include <string>

namespace zembla::test {

class ShopBrowser {
  public:
    ShopBrowser(uint16_t port, const std::string& userId)
        : web_("127.0.0.1", port),
          cookies_("AuthCookie=id=" + userId + "; DataCookie=data-" + userId + "; CpCookie=") {}

    httplib::Result get(const std::string& path) { return web_.Get(path, {{"Cookie", cookies_}}); }
    httplib::Result post(const std::string& path, const std::string& form) {
        return web_.Post(path, {{"Cookie", cookies_}}, form, "application/x-www-form-urlencoded");
    }

    // The token of the form that follows `marker` on the page; empty when none.
    static std::string tokenAfter(const std::string& html, const std::string& marker) {
        size_t at = html.find(marker);
        if (at == std::string::npos) return {};
        const std::string key = "name=\"token\" value=\"";
        at = html.find(key, at);
        if (at == std::string::npos) return {};
        at += key.size();
        return html.substr(at, html.find('"', at) - at);
    }

    // The form of the item on the functional-item page, posted `times` times
    // (a double click posts it twice); the last answer.
    httplib::Result buy(int code, int times = 1) {
        auto page = get("/shop");
        if (!page) return page;
        const std::string token = tokenAfter(page->body, "value=\"" + std::to_string(code) + "\"");
        const std::string form = "Itemcode=" + std::to_string(code) + "&token=" + token;
        for (int i = 1; i < times; ++i) post("/shop/buy", form);
        return post("/shop/buy", form);
    }

    // The use page of the item, then its form.
    httplib::Result use(int64_t itemNumber) {
        auto page =
            get("/shop/use?itemno=" + std::to_string(itemNumber) + "&ItemCode=0&gamecode=11&mode=use");
        if (!page) return page;
        const std::string token = tokenAfter(page->body, "action=\"/shop/use\"");
        return post("/shop/use", "itemno=" + std::to_string(itemNumber) + "&token=" + token);
    }

  private:
    httplib::Client web_;
    std::string cookies_;
};

}  // namespace zembla::test
