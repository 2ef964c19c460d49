// The shop pages' status addresses, read strictly: what a report says, and
// every way a page could slip something past the reader.
#include "model/items/ShopStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zembla {
namespace {

// The only origin the reader accepts, and scheme, host and port must all match it.
const std::vector<std::string> kOrigins = {"http://127.0.0.1:8080"};
// Ends in "?", so done() only has to add the query of each case.
constexpr const char* kDone = "http://127.0.0.1:8080/shop/done?";

std::string done(const std::string& query) {
    return kDone + query;
}

TEST(ShopStatusTest, ReportsReadWhole) {
    const ShopStatusReader reader(kOrigins);
    // A purchase report carries Status, type, Itemcode and Itemno, each once, and the numbers come
    // back parsed.
    ShopStatus s = reader.read(done("Status=_buyend_&type=1&Itemcode=401&Itemno=17"));
    EXPECT_EQ(s.kind, ShopStatusKind::Bought);
    EXPECT_EQ(s.type, 1);
    EXPECT_EQ(s.itemCode, 401);
    EXPECT_EQ(s.itemNumber, 17);

    // 2147483647 is the largest item number read; one more is refused in the next test.
    s = reader.read(done("Status=_useitem_&type=1&Itemcode=201&Itemno=2147483647"));
    EXPECT_EQ(s.kind, ShopStatusKind::Used);
    EXPECT_EQ(s.itemNumber, 2147483647);

    // A reload report needs no other key.
    EXPECT_EQ(reader.read(done("Status=_reload_")).kind, ShopStatusKind::Reload);

    // A use-now report needs no type, mode and gamecode come back as text, and the fragment after
    // "#" is not part of gamecode.
    s = reader.read(done("Status=_nowuse_&Itemcode=501&Itemno=3&mode=use&gamecode=11#top"));
    EXPECT_EQ(s.kind, ShopStatusKind::UseNow);
    EXPECT_EQ(s.mode, "use");
    EXPECT_EQ(s.gameCode, "11");

    // An address with no Status key, on the origin or not, is NotAReport rather than Refused.
    EXPECT_EQ(reader.read("http://127.0.0.1:8080/shop?gamecode=11").kind, ShopStatusKind::NotAReport);
    EXPECT_EQ(reader.read("about:blank").kind, ShopStatusKind::NotAReport);
}

TEST(ShopStatusTest, AnythingUncleanIsRefused) {
    const ShopStatusReader reader(kOrigins);
    // Each query breaks a rule that valid reports keep: every key once and non-empty, a known
    // status in its exact case, a known item code, and an unsigned decimal number up to
    // 2147483647; use-now fields with markup, a script address or no value are refused as well.
    const char* refused[] = {
        "Status=_buyend_&type=1&Itemcode=401",                            // no item number
        "Status=_buyend_&Itemcode=401&Itemno=1",                          // no type
        "Status=_buyend_&type=&Itemcode=401&Itemno=1",                    // empty type
        "Status=&type=1&Itemcode=401&Itemno=1",                           // empty status
        "Status=_buyend_&Status=_useitem_&type=1&Itemcode=401&Itemno=1",  // repeated key
        "Status=_buyend_&type=1&type=2&Itemcode=401&Itemno=1",
        "Status=_buyend_&type=1&Itemcode=401&Itemno=2147483648",  // beyond 2^31-1
        "Status=_buyend_&type=1&Itemcode=401&Itemno=99999999999999999999",
        "Status=_buyend_&type=1&Itemcode=401&Itemno=-5",  // signed
        "Status=_buyend_&type=1&Itemcode=401&Itemno=+5",
        "Status=_buyend_&type=1&Itemcode=401&Itemno=%205",  // encoded space
        "Status=_buyend_&type=1&Itemcode=777&Itemno=1",     // an item we do not know
        "Status=_buyend_&type=1&Itemcode=100401&Itemno=1",
        "Status=_sellall_&type=1&Itemcode=401&Itemno=1",  // unknown status
        "Status=_BUYEND_&type=1&Itemcode=401&Itemno=1",
        "Status=_nowuse_&Itemcode=501&Itemno=3&mode=<script>alert(1)</script>",
        "Status=_nowuse_&Itemcode=501&Itemno=3&gamecode=javascript:alert(1)",
        "Status=_nowuse_&Itemcode=501&Itemno=3&mode=",
    };
    for (const char* query : refused)
        EXPECT_EQ(reader.read(done(query)).kind, ShopStatusKind::Refused) << query;
    // The done path with no query is NotAReport, while the Status placed in the path below, with
    // no query, is Refused.
    EXPECT_EQ(reader.read("http://127.0.0.1:8080/shop/done").kind, ShopStatusKind::NotAReport);
    EXPECT_EQ(reader.read("http://127.0.0.1:8080/Status=_reload_").kind, ShopStatusKind::Refused)
        << "no query";
    EXPECT_EQ(reader.read("http://evil.example/done?Status=_useitem_&type=1&Itemcode=201&Itemno=1").kind,
              ShopStatusKind::Refused)
        << "another site's page reports nothing";
    // This host only begins with the accepted origin's text, so origins match whole, not by
    // prefix.
    EXPECT_EQ(reader.read("http://127.0.0.1:8080.evil.example/?Status=_reload_").kind,
              ShopStatusKind::Refused);
    // An empty entry in the origin list does not admit a file address, which has no origin of its
    // own.
    const std::vector<std::string> withEmpty = {"", "http://127.0.0.1:8080"};
    EXPECT_EQ(ShopStatusReader(withEmpty).read("file:///tmp/x?Status=_reload_").kind, ShopStatusKind::Refused)
        << "an address without an origin never matches a missing one";
    // The default reader still parses the report itself, here a reload.
    EXPECT_EQ(ShopStatusReader().read("http://anywhere/x?Status=_reload_").kind, ShopStatusKind::Reload)
        << "without known origins any origin is read";
}

}  // namespace
}  // namespace zembla
