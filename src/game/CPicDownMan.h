// The picture downloader: a worker thread fetches the pictures of the next
// match that are missing from the picture folder and tells the room screen how
// far it got.
//
// Use: reset(), add() each picture's file name and size, setBaseAddress(),
// then start(), which returns the job number. A start while a pass runs makes
// the worker begin again with the new list once its current file is done.
// The worker reports through the notify function, which runs on the worker
// and is expected to return only when the room screen has handled the message
// (EventLoop::sendMessage does that):
//   kMsgPicturesDone   (w: files done in this pass, l: job) after each file it
//                      fetched, and once when files already present complete
//                      the list;
//   kMsgPictureFailed  (w: index of the file that failed twice, l: job); the
//                      pass ends there.
// A failed download is tried again once after the retry delay.
//
// stop() ends the worker cooperatively and joins it: a running download is
// cancelled, no file is ever cut off mid-write (files are renamed into place
// whole), and while it waits it runs the wait hook so that a worker blocked in
// a synchronous notification can finish. Do not call stop() from inside a
// notification handler; reset() there is enough.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace zembla {

inline constexpr uint32_t kMsgPicturesDone = 3029;
inline constexpr uint32_t kMsgPictureFailed = 3030;

class CPicDownMan {
  public:
    static constexpr int kMaxEntries = 10;
    static constexpr size_t kNameLimit = 20;  // names of 20 bytes or longer are refused

    struct Config {
        std::string folder = "pic";  // the picture folder, a path of this file system
        HttpLimits limits{};
        uint32_t retryDelayMs = 1000;
    };
    using Notify = std::function<void(uint32_t id, uintptr_t wparam, intptr_t lparam)>;
    using WaitHook = std::function<void()>;

    CPicDownMan(Config config, Notify notify, WaitHook whileStopping = {});
    ~CPicDownMan();
    CPicDownMan(const CPicDownMan&) = delete;
    CPicDownMan& operator=(const CPicDownMan&) = delete;

    // The download location; one trailing "/" is dropped.
    void setBaseAddress(std::string_view base);
    void reset();
    // False when the list is full, the name is too long, or the name is not a
    // picture file name ("h0000123.spr", "v0000045.spr").
    bool add(std::string_view fileName, int32_t expectedSize);
    // The new job number, or -1 when no worker thread can be made.
    int start();
    void stop();

    int entryCount() const;
    std::string entryName(int index) const;
    bool running() const;

    static bool isPictureFileName(std::string_view name);

  private:
    struct Entry {
        std::string name;
        int32_t size = 0;
    };
    void work();
    void runPass(const std::vector<Entry>& list, int job, HttpClient& http);
    bool fetch(const Entry& e, HttpClient& http);
    bool alreadyPresent(const Entry& e) const;
    void send(uint32_t id, uintptr_t w, intptr_t l);
    bool shouldLeavePass();

    Config config_;
    Notify notify_;
    WaitHook whileStopping_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // the retry wait ends early on stop
    std::string base_;
    std::vector<Entry> list_;
    int jobCounter_ = 0;
    bool runningFlag_ = false;
    bool restart_ = false;
    bool workerAlive_ = false;
    HttpClient* http_ = nullptr;  // the worker's client, while it has one
    std::thread worker_;
};

}  // namespace zembla
