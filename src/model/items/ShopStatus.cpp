/*
 * Turns an address a shop page navigates to into a ShopStatus. read first tells reports from
 * ordinary addresses, then checks the origin, splits the query into the known keys and maps Status
 * to a kind. readFields then reads the fields that kind needs. Any failed check returns kind
 * Refused with empty fields.
 */
#include "model/items/ShopStatus.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/core/DecimalText.h"
#include "model/items/ItemCatalogue.h"

namespace zembla {

namespace {

constexpr std::string_view kStatusMark = "Status=";

enum Key : size_t { kStatus, kType, kItemCode, kItemNumber, kMode, kGameCode, kKeyCount };
constexpr std::array<std::string_view, kKeyCount> kKeys = {"Status", "type", "Itemcode",
                                                           "Itemno", "mode", "gamecode"};

// The values of the known keys of a query; false when one came twice.
struct QueryValues {
    std::array<std::optional<std::string_view>, kKeyCount> values;

    // Pairs are split on '&'. A key without '=' gets an empty value, unknown keys are skipped, and
    // key names must match case exactly.
    bool read(std::string_view query) {
        while (!query.empty()) {
            const size_t amp = query.find('&');
            const std::string_view pair = query.substr(0, amp);
            query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
            const size_t eq = pair.find('=');
            const std::string_view key = pair.substr(0, eq);
            const auto known = std::find(kKeys.begin(), kKeys.end(), key);
            if (known == kKeys.end()) continue;
            auto& slot = values[size_t(known - kKeys.begin())];
            // A second value for a known key fails the whole read rather than picking one.
            if (slot) return false;
            slot = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        }
        return true;
    }
};

// Plain decimal digits up to `max`.
std::optional<int32_t> number(std::optional<std::string_view> text, int32_t max) {
    if (!text) return std::nullopt;
    // parseDecimal refuses empty text, signs and more than 18 digits, so a present but empty value
    // fails too.
    const std::optional<int64_t> v = parseDecimal(*text, max);
    return v ? std::optional<int32_t>(int32_t(*v)) : std::nullopt;
}

bool plainText(std::string_view text) {
    if (text.empty() || text.size() > ShopStatusReader::kMaxTextValue) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
               c == '-';
    });
}

ShopStatusKind kindOf(std::string_view status) {
    if (status == "_buyend_") return ShopStatusKind::Bought;
    if (status == "_useitem_") return ShopStatusKind::Used;
    if (status == "_reload_") return ShopStatusKind::Reload;
    if (status == "_nowuse_") return ShopStatusKind::UseNow;
    // Any other status, an empty one included, reads as Refused, which readFields rejects.
    return ShopStatusKind::Refused;
}

// Item code and number, both required.
bool readItem(const QueryValues& q, ShopStatus& out) {
    const auto code = number(q.values[kItemCode], ShopStatusReader::kMaxItemCode);
    const auto no = number(q.values[kItemNumber], INT32_MAX);
    // Example: Itemcode=201 with Itemno=7 passes; Itemcode=999 is within range but unknown, so it
    // fails.
    if (!code || !no || !IsKnownItem(*code)) return false;
    out.itemCode = *code;
    out.itemNumber = *no;
    return true;
}

// An optional text value: absent is fine, present must be plain.
bool readText(std::optional<std::string_view> value, std::string& out) {
    if (!value) return true;
    if (!plainText(*value)) return false;
    out = std::string(*value);
    return true;
}

bool readFields(const QueryValues& q, ShopStatus& out) {
    switch (out.kind) {
        case ShopStatusKind::Bought:
        case ShopStatusKind::Used: {
            const auto type = number(q.values[kType], INT32_MAX);
            if (!type) return false;
            out.type = *type;
            return readItem(q, out);
        }
        case ShopStatusKind::UseNow:
            return readItem(q, out) && readText(q.values[kMode], out.mode) &&
                   readText(q.values[kGameCode], out.gameCode);
        case ShopStatusKind::Reload:
            // Reload needs no fields; any other keys present are ignored.
            return true;
        default:
            return false;
    }
}

}  // namespace

ShopStatusReader::ShopStatusReader(std::span<const std::string> origins) : origins_(origins) {}

std::string ShopStatusReader::originOf(std::string_view address) {
    const size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::string_view name = address.substr(0, scheme);
    if (name != "http" && name != "https") return {};
    // The origin ends at the first '/', '?' or '#' after the scheme, or is the whole address when
    // there is none.
    const size_t end = address.find_first_of("/?#", scheme + 3);
    return std::string(address.substr(0, end));
}

ShopStatus ShopStatusReader::read(std::string_view address) const {
    ShopStatus out;
    // "Status=" anywhere in the address, not only in its query, makes it a report.
    if (address.find(kStatusMark) == std::string_view::npos) return out;
    out.kind = ShopStatusKind::Refused;
    if (!origins_.empty()) {
        const std::string origin = originOf(address);
        // Origins compare as exact strings.
        if (origin.empty() || std::find(origins_.begin(), origins_.end(), origin) == origins_.end())
            return out;
    }
    const size_t query = address.find('?');
    if (query == std::string_view::npos) return out;
    std::string_view rest = address.substr(query + 1);
    rest = rest.substr(0, rest.find('#'));
    QueryValues q;
    if (!q.read(rest) || !q.values[kStatus]) return out;
    // Fields go into a separate report so that a partly read one is never returned; on failure the
    // caller gets the Refused default.
    ShopStatus report;
    report.kind = kindOf(*q.values[kStatus]);
    if (!readFields(q, report)) return out;
    // Example: the query Status=_buyend_&type=1&Itemcode=201&Itemno=7 gives Bought with type 1,
    // code 201 and number 7.
    return report;
}

}  // namespace zembla
