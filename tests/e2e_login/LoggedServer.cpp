/*
 * Runs the server child with its standard error sent into a log file, and reads that file back for
 * the tests. The constructor makes a private folder under /tmp for the log, start() points stderr
 * at the log only while the child is being started, and log() and linesWith() reread the whole
 * file on every call. The destructor stops the child before removing the folder.
 */
#include "e2e_login/LoggedServer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zembla::e2e {

namespace {

// Points this process's standard error at a file while the server child is
// started, so the child inherits the file as its own.
class StderrInto {
  public:
    explicit StderrInto(const std::string& path) {
        // O_CLOEXEC keeps this descriptor out of the child; the child gets the file only through
        // the stderr copy, since dup2 does not carry the flag over.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        // The saved descriptor lets the destructor put the original stderr back; if dup fails it
        // stays negative and the destructor does nothing.
        saved_ = ::dup(STDERR_FILENO);
        ok_ = saved_ >= 0 && ::dup2(fd, STDERR_FILENO) >= 0;
        ::close(fd);
    }
    ~StderrInto() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    bool ok() const { return ok_; }

  private:
    int saved_ = -1;
    bool ok_ = false;
};

}  // namespace

LoggedServer::LoggedServer() {
    char tmpl[] = "/tmp/zembla-e2e-log-XXXXXX";
    if (mkdtemp(tmpl)) {
        folder_ = tmpl;
        logPath_ = folder_ + "/server.log";
    }
}

LoggedServer::~LoggedServer() {
    process_.stop();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

bool LoggedServer::start(const std::string& binary, const std::vector<std::string>& extra,
                         std::string& error) {
    if (logPath_.empty()) {
        error = "no folder for the server's log";
        return false;
    }
    std::vector<std::string> args = extra;
    args.emplace_back("--verbose");
    // The redirection lasts until start() returns, so it covers the child's launch and this
    // process's stderr is restored afterwards.
    StderrInto into(logPath_);
    if (!into.ok()) {
        error = "the server's log cannot be opened";
        return false;
    }
    return process_.start(binary, args, error);
}

std::string LoggedServer::log() const {
    std::ifstream f(logPath_);
    std::ostringstream all;
    // A missing or unopened log gives an empty string.
    all << f.rdbuf();
    return all.str();
}

int LoggedServer::linesWith(std::string_view text) const {
    std::istringstream lines(log());
    int n = 0;
    // Counts lines, not hits: a line holding `text` twice adds 1.
    for (std::string line; std::getline(lines, line);) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace zembla::e2e
