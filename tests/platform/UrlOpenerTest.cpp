/*
 * Tests that open accepts only http and https addresses, with the scheme in either case, a host,
 * and no space or newline, and hands each one to the injected spawner as the single argument after
 * "xdg-open". A nonzero spawner result becomes Failed. The real spawner is also run on a program
 * that exists and on one that does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace zembla {
namespace {

// A leading "-h" is refused, so no address can reach the spawner looking like an option.
TEST(UrlOpener, OnlyHttpAndHttpsAddressesReachTheSpawnerAsOneArgument) {
    std::vector<std::vector<std::string>> spawned;
    UrlOpener opener([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return 0;
    });
    struct Case {
        const char* url;
        UrlOpener::Result result;
    } cases[] = {
        {"http://example.com/page?a=1&b=2", UrlOpener::Result::Opened},
        {"HTTPS://example.com/", UrlOpener::Result::Opened},
        {"file:///etc/passwd", UrlOpener::Result::Refused},
        {"javascript:alert(1)", UrlOpener::Result::Refused},
        {"-h", UrlOpener::Result::Refused},
        {"http://", UrlOpener::Result::Refused},
        {"http://a b", UrlOpener::Result::Refused},
        {"http://a\nb", UrlOpener::Result::Refused},
        {"ftp://example.com", UrlOpener::Result::Refused},
        {"", UrlOpener::Result::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(opener.open(c.url), c.result) << c.url;
    // Only the two Opened cases may reach the spawner; every refused address must stop before it.
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "http://example.com/page?a=1&b=2"}));
    EXPECT_EQ(spawned[1], (std::vector<std::string>{"xdg-open", "HTTPS://example.com/"}));
}

TEST(UrlOpener, ASpawnFailureIsReported) {
    // Any nonzero spawner result, here ENOENT, is reported as Failed rather than Opened.
    UrlOpener opener([](const std::vector<std::string>&) { return ENOENT; });
    EXPECT_EQ(opener.open("http://example.com"), UrlOpener::Result::Failed);
}

TEST(UrlOpener, TheRealSpawnerRunsAProgramAndFailsForAMissingOne) {
    // "true" exits with 0; a program that cannot be found must give a nonzero result.
    EXPECT_EQ(UrlOpener::spawnDetached({"true"}), 0);
    EXPECT_NE(UrlOpener::spawnDetached({"zembla-no-such-program"}), 0);
}

}  // namespace
}  // namespace zembla
