/*
 * Downloads one URL into a temporary file next to the target and renames it into place only when
 * the body has exactly the expected size and has been flushed to disk. download() creates the file
 * and runs perform(), which drives a reused curl easy handle through a multi handle in a polling
 * loop. That loop checks the cancel flag and the stall clock between polls. onBody is curl's write
 * callback and shares a Transfer with the loop to report overruns, write failures and the time of
 * the last byte. Handles are created once per client and reset before each transfer.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace zembla {

namespace {

// curl_global_init is not thread-safe: it runs once, before the first handle.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr int kPollMs = 10;  // how often a quiet transfer looks at the cancel flag and the stall clock

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.size() > prefix.size() && s.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Any value outside the listed enumerators falls through to "?".
std::string_view httpResultText(HttpResult r) {
    switch (r) {
        case HttpResult::Ok:
            return "ok";
        case HttpResult::BadAddress:
            return "bad address";
        case HttpResult::Network:
            return "network error";
        case HttpResult::TooLarge:
            return "file too large";
        case HttpResult::WrongSize:
            return "file too short";
        case HttpResult::FileError:
            return "file error";
        case HttpResult::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Per-download state, reached by onBody through CURLOPT_WRITEDATA and read back by perform() to
// classify the result.
struct HttpClient::Transfer {
    int fd = -1;
    int64_t expected = 0;
    int64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    int64_t lastByteMs = 0;
};

// If either init fails, that handle stays null and every download() returns Network.
HttpClient::HttpClient(HttpLimits limits) : limits_(limits) {
    globalInit();
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
}

HttpClient::~HttpClient() {
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::cancel() {
    cancelled_.store(true);
    // The wakeup makes a curl_multi_poll in progress return at once, so the loop reaches its
    // cancel check without waiting out kPollMs.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpClient::reset() {
    // The flag stays set until this call, so every download started after cancel() returns
    // Cancelled before it touches the disk.
    cancelled_.store(false);
}

bool HttpClient::acceptableUrl(std::string_view url) {
    if (!startsWith(url, "http://") && !startsWith(url, "https://")) return false;
    // Bytes up to 0x20 cover control characters and the blank; bytes from 0x7F cover DEL and every
    // byte of a multi-byte UTF-8 sequence.
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    // Stamped on every delivery, even one about to be refused, so the stall clock only measures
    // silence from the server.
    t.lastByteMs = nowMs();
    // The catalogue's size is the cap: a longer body is stopped here, since
    // curl itself would keep reading an endless one.
    if (t.received + static_cast<int64_t>(n) > t.expected) {
        t.tooLarge = true;
        return CURL_WRITEFUNC_ERROR;
    }
    // write() may take only part of the chunk; the loop retries with the rest until all of it is
    // written.
    for (size_t done = 0; done < n;) {
        ssize_t w = ::write(t.fd, data + done, n - done);
        if (w <= 0) {
            t.writeFailed = true;
            return CURL_WRITEFUNC_ERROR;
        }
        done += static_cast<size_t>(w);
    }
    // Counted only once the whole chunk is written, so received always equals the bytes in the
    // file.
    t.received += static_cast<int64_t>(n);
    return n;
}

HttpResult HttpClient::download(const std::string& url, const std::string& targetPath, int64_t expectedSize) {
    if (!acceptableUrl(url)) return HttpResult::BadAddress;
    if (!easy_ || !multi_ || expectedSize < 0) return HttpResult::Network;
    if (cancelled_.load()) return HttpResult::Cancelled;

    // mkostemp replaces the six X's in place with a unique suffix; the file sits in the target's
    // folder, so rename() stays on one filesystem.
    std::string temp = targetPath + ".XXXXXX";
    Transfer t;
    t.expected = expectedSize;
    t.fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (t.fd < 0) return HttpResult::FileError;

    HttpResult r = perform(url, t);
    // Each step runs only while the result is still Ok, except close(), which runs on every path
    // so the descriptor is always released. fsync comes before rename, so a renamed target already
    // has its data on disk.
    if (r == HttpResult::Ok && t.received != expectedSize) r = HttpResult::WrongSize;
    if (r == HttpResult::Ok && ::fsync(t.fd) != 0) r = HttpResult::FileError;
    if (::close(t.fd) != 0 && r == HttpResult::Ok) r = HttpResult::FileError;
    if (r == HttpResult::Ok && std::rename(temp.c_str(), targetPath.c_str()) != 0) r = HttpResult::FileError;
    if (r != HttpResult::Ok) ::unlink(temp.c_str());
    return r;
}

HttpResult HttpClient::perform(const std::string& url, Transfer& t) {
    auto* easy = static_cast<CURL*>(easy_);
    auto* multi = static_cast<CURLM*>(multi_);
    // The easy handle is reused across downloads; resetting clears options, including the previous
    // Transfer pointer, before new ones are set.
    curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits_.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeoutMs));
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // A length announced beyond the cap is refused before any byte is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.expected));

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return HttpResult::Network;
    // The stall clock starts when the transfer is queued, so a server that never answers also
    // counts as stalled.
    t.lastByteMs = nowMs();
    HttpResult result = HttpResult::Network;
    bool finished = false;
    while (!finished) {
        int running = 0;
        // A multi error leaves the result at Network.
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &queued)) {
            if (m->msg != CURLMSG_DONE) continue;
            finished = true;
            CURLcode code = m->data.result;
            // onBody returns the same error for an overrun and for a failed write, so its flags
            // decide between TooLarge and FileError before curl's own code is read.
            if (code == CURLE_OK)
                result = HttpResult::Ok;
            else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                result = HttpResult::TooLarge;
            else if (t.writeFailed)
                result = HttpResult::FileError;
            else if (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)
                result = HttpResult::BadAddress;
            else
                result = HttpResult::Network;
        }
        // If no handle is running and no done message arrived, the result stays Network.
        if (finished || running == 0) break;
        if (cancelled_.load()) {
            result = HttpResult::Cancelled;
            break;
        }
        // Stalled: connected or not, nothing has arrived for too long. (The
        // connect time-out is curl's own and usually ends the wait first.)
        if (nowMs() - t.lastByteMs > static_cast<int64_t>(limits_.stallTimeoutMs)) {
            result = HttpResult::Network;
            break;
        }
        // Sleeps until socket activity, a wakeup from cancel() or kPollMs, whichever comes first.
        curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    // Detaching is required before the easy handle can be added again by the next download.
    curl_multi_remove_handle(multi, easy);
    return result;
}

}  // namespace zembla
