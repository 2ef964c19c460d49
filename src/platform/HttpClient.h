// Downloads one file over HTTP or HTTPS into a folder, whole or not at all:
// the body is written to a temporary name beside the target, checked against
// the expected size, flushed to disk and only then renamed over the target.
// Any failure, a cancel or a killed process leaves at most the temporary file,
// never a short or overlong target.
//
// Only http and https are spoken, also after a redirect (at most three). A
// connection that does not open within the connect time-out, or a transfer that
// delivers no byte for the stall time-out, fails; a body longer than the
// expected size is cut off as soon as it exceeds it. One client holds one curl
// handle and serves one thread at a time; cancel() may be called from any
// thread and ends the running download within a few milliseconds.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace zembla {

struct HttpLimits {
    uint32_t connectTimeoutMs = 10000;
    uint32_t stallTimeoutMs = 30000;  // no byte received for this long: the download fails
    uint32_t maxRedirects = 3;
};

enum class HttpResult {
    Ok,
    BadAddress,  // not http or https, or a blank, quote or control character in it
    Network,     // refused, unreachable, timed out, stalled, or an HTTP error status
    TooLarge,    // the body went past the expected size
    WrongSize,   // the body ended before the expected size
    FileError,   // the temporary file could not be written or renamed
    Cancelled,
};

std::string_view httpResultText(HttpResult r);

class HttpClient {
  public:
    explicit HttpClient(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Fetches url into targetPath, which must end up exactly expectedSize
    // bytes long. The folder of targetPath must exist.
    HttpResult download(const std::string& url, const std::string& targetPath, int64_t expectedSize);

    // Ends the running download (or the next one that starts before reset()).
    void cancel();
    void reset();

    // True when url is http:// or https:// and holds no character that would
    // need quoting (blank, quote, backslash, control or non-ASCII byte).
    static bool acceptableUrl(std::string_view url);

  private:
    struct Transfer;
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    HttpResult perform(const std::string& url, Transfer& t);

    HttpLimits limits_;
    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::atomic<bool> cancelled_{false};
};

}  // namespace zembla
