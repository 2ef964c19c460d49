// The addresses of the shop window's tabs, from the site configuration the
// server sent: tab 1 the functional items (with "default=" and the item code
// when the shop opens on one), tab 2 my items, tab 3 the cash charge; tab 0
// has no page of its own. The use page of one item lies beside the
// functional items' page ("<its path>/use?itemno=…").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zembla {

class SessionState;

struct ShopAddresses {
    static constexpr int kTabs = 4;
    std::array<std::string, kTabs> tabs;
    std::string useBase;

    static ShopAddresses of(const SessionState& session, int32_t itemCode);
    std::string usePage(int32_t itemCode, int32_t itemNumber, std::string_view mode,
                        std::string_view gameCode) const;
    // The origins of the shop's pages, whose status reports the shop reads.
    std::array<std::string, 3> origins() const;
};

}  // namespace zembla
