/*
 * Issues random tokens into a map that is bounded by kKept in issue order. Both calls share one
 * mutex, and checking a token leaves it in place.
 */
#include "core/shop/ShopTokens.h"

#include <cstdio>
#include <random>

namespace zembla {

std::string ShopTokens::issue(int64_t account) {
    std::random_device device;
    std::string token;
    // Four 32-bit draws, each printed as 8 hex digits, make the 32 digits.
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        token += part;
    }
    std::lock_guard lock(mutex_);
    accounts_[token] = account;
    order_.push_back(token);
    // Past kKept entries, the oldest token is forgotten and no longer passes issuedTo.
    if (order_.size() > kKept) {
        accounts_.erase(order_.front());
        order_.pop_front();
    }
    return token;
}

bool ShopTokens::issuedTo(std::string_view token, int64_t account) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(token);
    return it != accounts_.end() && it->second == account;
}

}  // namespace zembla
