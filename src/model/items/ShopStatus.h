// The reports of the shop's pages: a page that has bought or used an item
// goes to an address with "Status=" in its query, which the shop window reads
// before the browser goes there. The address is read strictly, because any
// page shown in the shop can navigate anywhere: a key sent twice, a key that
// is missing or empty, a number that is not plain decimal or too large, an
// unknown status, an item code the catalogue does not know, or a text value
// with anything but letters, digits, '_' and '-' refuses the whole report.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zembla {

enum class ShopStatusKind {
    NotAReport,  // no "Status=": an ordinary address, it passes
    Refused,     // a report that does not read cleanly: it acts on nothing
    Bought,      // "_buyend_": type, Itemcode, Itemno
    Used,        // "_useitem_": type, Itemcode, Itemno
    Reload,      // "_reload_": show "my items" again
    UseNow,      // "_nowuse_": Itemcode, Itemno; mode and gamecode when given
};

struct ShopStatus {
    ShopStatusKind kind = ShopStatusKind::NotAReport;
    int32_t type = 0;
    int32_t itemCode = 0;
    int32_t itemNumber = 0;
    std::string mode;
    std::string gameCode;
};

class ShopStatusReader {
  public:
    static constexpr int32_t kMaxItemCode = 99'999;
    static constexpr size_t kMaxTextValue = 32;

    // The origins ("scheme://host[:port]") the shop's pages come from; a
    // report from any other origin is refused. Empty: any origin.
    explicit ShopStatusReader(std::span<const std::string> origins = {});

    ShopStatus read(std::string_view address) const;

    // "scheme://host[:port]" of an http or https address; empty otherwise.
    static std::string originOf(std::string_view address);

  private:
    std::span<const std::string> origins_;
};

}  // namespace zembla
