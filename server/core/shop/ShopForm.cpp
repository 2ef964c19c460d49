#include "core/shop/ShopForm.h"

namespace zembla {

std::optional<std::string_view> ShopForm::single(std::string_view key) const {
    std::optional<std::string_view> found;
    for (const auto& [k, v] : values_) {
        if (k != key) continue;
        if (found) return std::nullopt;
        found = v;
    }
    return found;
}

std::optional<int64_t> ShopForm::number(std::string_view key, int64_t max) const {
    std::optional<std::string_view> text = single(key);
    return text ? parseNumber(*text, max) : std::nullopt;
}

std::optional<int64_t> ShopForm::parseNumber(std::string_view text, int64_t max) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

}  // namespace zembla
