/*
 * Fetches a list of picture files on one worker thread and reports progress through a notify
 * callback. Callers fill the list with reset() and add(), set the base address, then call start();
 * the worker copies the list and job number under the mutex and runs a pass over that copy without
 * holding it. runningFlag_ asks the worker to end, restart_ asks it to begin a new pass with the
 * current list, and workerAlive_ says whether it still runs. stop() clears runningFlag_, cancels
 * the worker's HTTP client through http_, and joins the thread.
 */
#include "game/CPicDownMan.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace zembla {

namespace fs = std::filesystem;

CPicDownMan::CPicDownMan(Config config, Notify notify, WaitHook whileStopping)
    : config_(std::move(config)), notify_(std::move(notify)), whileStopping_(std::move(whileStopping)) {}

CPicDownMan::~CPicDownMan() {
    stop();
}

void CPicDownMan::setBaseAddress(std::string_view base) {
    // Only one slash is dropped, so fetch() joins "base/" and "h0000123.spr" as
    // "base/h0000123.spr" with a single separator.
    if (!base.empty() && base.back() == '/') base.remove_suffix(1);
    std::lock_guard lock(mutex_);
    base_.assign(base);
}

void CPicDownMan::reset() {
    std::lock_guard lock(mutex_);
    list_.clear();
}

bool CPicDownMan::isPictureFileName(std::string_view name) {
    // 'h' or 'v', seven digits (a minus sign may take the first), ".spr".
    constexpr std::string_view kSuffix = ".spr";
    // The shortest name that passes is six bytes, such as "h1.spr"; names of kNameLimit bytes or
    // more are refused.
    if (name.size() < 2 + kSuffix.size() || name.size() >= kNameLimit) return false;
    if (name[0] != 'h' && name[0] != 'v') return false;
    if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
    std::string_view digits = name.substr(1, name.size() - 1 - kSuffix.size());
    // A lone minus leaves no digits, so "h-.spr" is refused while "h-12.spr" passes.
    if (digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

bool CPicDownMan::add(std::string_view fileName, int32_t expectedSize) {
    if (!isPictureFileName(fileName)) return false;
    std::lock_guard lock(mutex_);
    if (list_.size() >= kMaxEntries) return false;
    list_.push_back({std::string(fileName), expectedSize});
    return true;
}

int CPicDownMan::entryCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(list_.size());
}

std::string CPicDownMan::entryName(int index) const {
    std::lock_guard lock(mutex_);
    if (index < 0 || index >= static_cast<int>(list_.size())) return {};
    return list_[static_cast<size_t>(index)].name;
}

bool CPicDownMan::running() const {
    std::lock_guard lock(mutex_);
    return workerAlive_;
}

int CPicDownMan::start() {
    std::unique_lock lock(mutex_);
    // The counter advances even when no thread can be made and -1 is returned.
    ++jobCounter_;
    // A live worker is not replaced: restart_ makes it leave its pass after the current file and
    // start again with the new list and job number.
    if (workerAlive_) {
        restart_ = true;
        return jobCounter_;
    }
    // A worker that has ended is only waiting to be joined.
    std::thread old = std::move(worker_);
    // The mutex is released during the join because the ending worker may still need it.
    lock.unlock();
    if (old.joinable()) old.join();
    lock.lock();
    runningFlag_ = true;
    restart_ = false;
    workerAlive_ = true;
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        runningFlag_ = false;
        workerAlive_ = false;
        return -1;
    }
    return jobCounter_;
}

void CPicDownMan::stop() {
    std::unique_lock lock(mutex_);
    runningFlag_ = false;
    if (http_) http_->cancel();
    wake_.notify_all();
    // The worker may be blocked in a synchronous notification that only this
    // thread can deliver: keep delivering while it winds down.
    while (workerAlive_) {
        lock.unlock();
        if (whileStopping_) whileStopping_();
        lock.lock();
        // The wait ends early when the worker clears workerAlive_ and notifies; otherwise the wait
        // hook runs again after one millisecond.
        wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !workerAlive_; });
    }
    std::thread old = std::move(worker_);
    lock.unlock();
    if (old.joinable()) old.join();
}

void CPicDownMan::work() {
    std::error_code ec;
    fs::create_directories(config_.folder,
                           ec);  // an existing folder is fine; a failure shows in the first file
    HttpClient http(config_.limits);
    {
        std::lock_guard lock(mutex_);
        http_ = &http;
        // A stop() that came before the client was published could not cancel it, so it is
        // cancelled here.
        if (!runningFlag_) http.cancel();
    }
    for (;;) {
        std::vector<Entry> list;
        int job;
        {
            std::lock_guard lock(mutex_);
            list = list_;
            job = jobCounter_;
        }
        runPass(list, job, http);
        std::lock_guard lock(mutex_);
        // A restart requested during the pass loops back and takes a fresh copy; a stop overrides
        // a pending restart.
        if (restart_ && runningFlag_) {
            restart_ = false;
            continue;
        }
        // The pointer is cleared before the client on this stack is destroyed, so stop() never
        // cancels a dead client.
        http_ = nullptr;
        workerAlive_ = false;
        wake_.notify_all();
        return;
    }
}

bool CPicDownMan::shouldLeavePass() {
    std::lock_guard lock(mutex_);
    return !runningFlag_ || restart_;
}

void CPicDownMan::runPass(const std::vector<Entry>& list, int job, HttpClient& http) {
    const size_t count = list.size();
    size_t done = 0;
    for (size_t i = 0; i < count; ++i) {
        {
            std::lock_guard lock(mutex_);
            if (!runningFlag_) return;
        }
        if (alreadyPresent(list[i])) {
            ++done;
            // Files already present are reported only when they complete the list. With three
            // files where the first is fetched and the rest are present, the messages carry 1 and
            // then 3; with all present, only 3. An empty list sends nothing.
            if (done == count) send(kMsgPicturesDone, done, job);
        } else if (fetch(list[i], http)) {
            ++done;
            send(kMsgPicturesDone, done, job);
        } else {
            send(kMsgPictureFailed, i, job);  // not when stopped: a cancelled download is no failure
            return;
        }
        if (shouldLeavePass()) return;
    }
}

bool CPicDownMan::alreadyPresent(const Entry& e) const {
    std::error_code ec;
    auto size = fs::file_size(fs::path(config_.folder) / e.name, ec);
    // A missing file or one of another size than expected is downloaded again.
    return !ec && static_cast<int64_t>(size) == e.size;
}

bool CPicDownMan::fetch(const Entry& e, HttpClient& http) {
    std::string url;
    {
        std::lock_guard lock(mutex_);
        url = base_ + "/" + e.name;
    }
    const std::string target = (fs::path(config_.folder) / e.name).string();
    // Two attempts at most; a cancel or a bad address ends at once without a retry.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(config_.retryDelayMs),
                           [this] { return !runningFlag_; });
            if (!runningFlag_) return false;
        }
        HttpResult r = http.download(url, target, e.size);
        if (r == HttpResult::Ok) return true;
        if (r == HttpResult::Cancelled || r == HttpResult::BadAddress) return false;
    }
    return false;
}

void CPicDownMan::send(uint32_t id, uintptr_t w, intptr_t l) {
    {
        std::lock_guard lock(mutex_);
        if (!runningFlag_) return;
    }
    // The callback runs without the mutex, since its handler may call reset() or entryName(),
    // which lock it.
    if (notify_) notify_(id, w, l);
}

}  // namespace zembla
