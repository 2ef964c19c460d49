// The values a shop page sent (its query or form), read strictly: a key
// given more than once counts as missing, and a number is decimal digits
// only (no sign, no spaces, no leading '+'), within the range asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zembla {

class ShopForm {
  public:
    void add(std::string key, std::string value) { values_.emplace_back(std::move(key), std::move(value)); }

    // The key's one value; none when it is missing or repeated.
    std::optional<std::string_view> single(std::string_view key) const;
    // The key's one value as a number 0..max; none otherwise.
    std::optional<int64_t> number(std::string_view key, int64_t max) const;

  private:
    std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace zembla
