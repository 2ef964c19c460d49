// A loopback HTTP server for the picture download tests: it serves generated
// picture files, counts the requests per path, and has paths whose body never
// ends, never comes, or fails a set number of times.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace zembla::test {

// Bytes that differ per picture, so a file holding another's body is caught.
inline std::string pictureBytes(const std::string& name, size_t size) {
    std::string s(size, '\0');
    // Each byte is (i * 31 + name[1] + name[7]) masked to 8 bits, so consecutive bytes step by 31
    // modulo 256. Because 31 is odd, the pattern repeats only every 256 bytes. Two names that
    // differ in their second or eighth character give different bytes at every position.
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 31 + name[1] + name[7]) & 0xFF);
    return s;
}

class PictureServer {
  public:
    PictureServer() {
        // Everything after /pic/ becomes the picture name, which is the key used in the files,
        // failure, request and hold maps.
        server_.Get(R"(/pic/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::string name = req.matches[1];
            std::unique_lock lock(mutex_);
            // The request is counted and waiters are woken before any hold, so waitForRequest
            // returns even for a request that is still held.
            ++requests_[name];
            seen_.notify_all();
            // A held request parks this server worker in the wait, which gives up mutex_ while it
            // sleeps. It goes on only when release() erases the name or the destructor sets
            // closing_, and then it still passes the failure and file checks.
            if (held_.count(name)) seen_.wait(lock, [&] { return !held_.count(name) || closing_; });
            // operator[] adds a zero entry for names never failed, and zero means serve normally.
            // Each failing request uses up one count: after failNext(name, 2), the first two
            // requests get 500 and the third gets the file.
            if (failures_[name] > 0) {
                --failures_[name];
                res.status = 500;
                return;
            }
            auto it = files_.find(name);
            // An unknown name gets 404, but only once its failure count is used up.
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            // The provider returns true after every 4096-byte block of 'x', so httplib keeps
            // asking for more and the body has no end.
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                static const std::string block(4096, 'x');
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/stalled", [this](const httplib::Request&, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                // The count is kept under the key "stalled", so requests("stalled") and
                // waitForRequest("stalled") observe this path.
                ++requests_["stalled"];
            }
            seen_.notify_all();
            // The provider writes nothing. It waits until closing_ is set or 5 s pass, then
            // returns false, which ends the response without a body.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink&) {
                std::unique_lock lock(mutex_);
                // The predicate plus the destructor's notify_all let shutdown end this wait at
                // once instead of after the full 5 s.
                seen_.wait_for(lock, std::chrono::seconds(5), [&] { return closing_; });
                return false;
            });
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // The answer is a redirect whose target is a file: URL rather than an HTTP address.
            res.set_redirect("file:///etc/hostname");
        });
        // The server binds to the loopback address on a port the system picks, and base() builds
        // its URLs from that port.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the loop runs would be lost: wait until it runs.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Holds are cleared and closing_ is set under the lock, and every waiter is woken, before
    // stop(). Handlers parked in hold or in the stalled provider then finish, so the server thread
    // can end and join() returns.
    ~PictureServer() {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
            held_.clear();
        }
        seen_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string picBase() const { return base() + "/pic/"; }

    void serve(const std::string& name, const std::string& bytes) {
        std::lock_guard lock(mutex_);
        // This replaces any earlier body for the name. The next request gets the new bytes.
        files_[name] = bytes;
    }
    void failNext(const std::string& name, int times) {
        std::lock_guard lock(mutex_);
        // This sets the remaining failure count rather than adding to it.
        failures_[name] = times;
    }
    // Requests for name wait until release(name).
    void hold(const std::string& name) {
        std::lock_guard lock(mutex_);
        // insert leaves an existing entry alone, so holding a name twice still needs only one
        // release.
        held_.insert({name, true});
    }
    void release(const std::string& name) {
        {
            std::lock_guard lock(mutex_);
            // Waiters are woken after the lock is dropped, and each held request rechecks held_.
            held_.erase(name);
        }
        seen_.notify_all();
    }
    int requests(const std::string& name) {
        std::lock_guard lock(mutex_);
        // operator[] makes a name that was never requested read 0.
        return requests_[name];
    }
    void waitForRequest(const std::string& name) {
        std::unique_lock lock(mutex_);
        // This waits with no timeout. It returns at once if a request for the name has already
        // arrived.
        seen_.wait(lock, [&] { return requests_[name] > 0; });
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    // One condition variable serves new requests, releases and closing, so every notify wakes all
    // waiters and each one rechecks its own predicate.
    std::condition_variable seen_;
    bool closing_ = false;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> failures_;
    std::map<std::string, int> requests_;
    std::map<std::string, bool> held_;
};

}  // namespace zembla::test
