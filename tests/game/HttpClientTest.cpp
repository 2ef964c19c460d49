// The HTTP client writes a file whole or not at all, speaks only http and
// https, and ends endless, stalled and short transfers with a clear result.
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/PictureServer.h"

namespace zembla {
namespace {

namespace fs = std::filesystem;

// Unlike the downloader tests, the folder is created up front, because download writes the target
// straight into it.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("httpclient-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string target() const { return (dir_ / "h0000001.spr").string(); }
    // Nothing but the target itself may be left in the folder.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }
    // Reads the file as raw bytes so the comparison with the served content is exact.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    test::PictureServer server_;
};

// The third argument is the length the caller expects, and here it matches the served 70000 bytes
// exactly.
TEST_F(HttpClientTest, WholeFileIsWrittenUnderItsName) {
    const std::string bytes = test::pictureBytes("h0000001.spr", 70000);
    server_.serve("h0000001.spr", bytes);
    HttpClient http;
    ASSERT_EQ(http.download(server_.picBase() + "h0000001.spr", target(), 70000), HttpResult::Ok);
    EXPECT_EQ(read(target()), bytes);
    EXPECT_EQ(leftovers(), std::vector<std::string>{"h0000001.spr"});
}

TEST_F(HttpClientTest, FailuresLeaveNoFileAndNoTemporary) {
    server_.serve("h0000002.spr", std::string(100, 'a'));
    HttpLimits quick{500, 200, 3};
    struct Case {
        const char* what;
        std::string url;
        int64_t expected;
        HttpResult result;
    };
    // Scheme and character checks answer BadAddress, and a redirect to a file URL is refused the
    // same way. A missing file or a dead port is Network. A body longer than expected, by one byte
    // or endless, is TooLarge, while a body one byte short is WrongSize. The stalled server is
    // ended by the quick limits as Network.
    const Case cases[] = {
        {"file scheme", "file:///etc/hostname", 10, HttpResult::BadAddress},
        {"ftp scheme", "ftp://127.0.0.1/x", 10, HttpResult::BadAddress},
        {"blank in address", server_.base() + "/pic/a b.spr", 10, HttpResult::BadAddress},
        {"quote in address", server_.base() + "/pic/\"x.spr", 10, HttpResult::BadAddress},
        {"apostrophe in address", server_.base() + "/pic/x'.spr", 10, HttpResult::BadAddress},
        {"redirect to file", server_.base() + "/to-file", 10, HttpResult::BadAddress},
        {"missing file", server_.picBase() + "h0000009.spr", 10, HttpResult::Network},
        {"endless body", server_.base() + "/endless", 50000, HttpResult::TooLarge},
        {"longer than listed", server_.picBase() + "h0000002.spr", 99, HttpResult::TooLarge},
        {"shorter than listed", server_.picBase() + "h0000002.spr", 101, HttpResult::WrongSize},
        {"stalled server", server_.base() + "/stalled", 10, HttpResult::Network},
        {"nobody listening", "http://127.0.0.1:1/x", 10, HttpResult::Network},
    };
    for (const Case& c : cases) {
        // A new client for each case, so nothing from one case carries into the next.
        HttpClient http(quick);
        EXPECT_EQ(http.download(c.url, target(), c.expected), c.result) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

// The old content must survive a failed transfer, and the folder must still hold only that one
// file.
TEST_F(HttpClientTest, FailedDownloadKeepsTheOldFile) {
    { std::ofstream(target(), std::ios::binary) << "old"; }
    HttpClient http;
    EXPECT_EQ(http.download(server_.base() + "/endless", target(), 1000), HttpResult::TooLarge);
    EXPECT_EQ(read(target()), "old");
    EXPECT_EQ(leftovers().size(), 1u);
}

// The canceller thread waits until the server has seen the stalled request before it cancels. It
// is joined before the folder is checked.
TEST_F(HttpClientTest, CancelEndsAStalledDownload) {
    HttpClient http;  // default limits: only the cancel can end it soon
    std::thread canceller([&] {
        server_.waitForRequest("stalled");
        http.cancel();
    });
    EXPECT_EQ(http.download(server_.base() + "/stalled", target(), 10), HttpResult::Cancelled);
    canceller.join();
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace zembla
