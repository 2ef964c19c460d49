// The one-time tokens of the shop's forms. Each page that offers a purchase
// or a use carries a fresh token issued to the account it shows; a form is
// taken only with a token issued to the account of the cookies that send it,
// so another site cannot post a purchase in a user's name, and the store
// keeps every token a purchase spent, so a second click buys nothing. Shared
// by the web server's threads.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace zembla {

class ShopTokens {
  public:
    static constexpr size_t kKept = 4096;  // the oldest are forgotten beyond this

    // 32 hexadecimal digits from the system's random source.
    std::string issue(int64_t account);
    // Whether the token was issued to the account.
    bool issuedTo(std::string_view token, int64_t account) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, int64_t, std::less<>> accounts_;
    std::deque<std::string> order_;
};

}  // namespace zembla
