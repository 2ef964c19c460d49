// The shop window's reading of the addresses its pages go to. The input is
// the address; read with and without the shop's origins. A report it accepts
// must name a known item with a number in range and carry only plain text;
// anything else is refused or passes as an ordinary address, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/items/ItemCatalogue.h"
#include "model/items/ShopStatus.h"

namespace {

using namespace zembla;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool plain(const std::string& text) {
    if (text.size() > ShopStatusReader::kMaxTextValue) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

void checkReport(const ShopStatus& s, std::string_view address) {
    switch (s.kind) {
        case ShopStatusKind::NotAReport:
            check(address.find("Status=") == std::string_view::npos);
            return;
        case ShopStatusKind::Bought:
        case ShopStatusKind::Used:
        case ShopStatusKind::UseNow:
            check(IsKnownItem(s.itemCode));
            check(s.itemNumber >= 0 && s.type >= 0);
            check(plain(s.mode) && plain(s.gameCode));
            return;
        case ShopStatusKind::Refused:
        case ShopStatusKind::Reload:
            return;
    }
    check(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const ShopStatusReader anyOrigin;
    checkReport(anyOrigin.read(address), address);
    static const std::string origins[] = {"http://127.0.0.1:21080", "https://shop.example"};
    const ShopStatusReader shopOnly(origins);
    const ShopStatus s = shopOnly.read(address);
    checkReport(s, address);
    // A report from the shop's origin reads the same whatever origins are allowed.
    if (s.kind != ShopStatusKind::NotAReport && s.kind != ShopStatusKind::Refused)
        check(anyOrigin.read(address).kind == s.kind);
    return 0;
}
