/*
 * Looks keys up by scanning every pair, so a repeated key is caught and treated as absent.
 * Returned views point into the form's own strings.
 */
#include "core/shop/ShopForm.h"

#include "model/core/DecimalText.h"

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
    return text ? parseDecimal(*text, max) : std::nullopt;
}

}  // namespace zembla
