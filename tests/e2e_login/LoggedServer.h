// zembla-server as a child process (testkit::ServerProcess) that logs every
// message it receives into a file the test reads: what the server saw is
// read from its log, not guessed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "testkit/ServerProcess.h"

namespace zembla::e2e {

class LoggedServer {
  public:
    LoggedServer();
    ~LoggedServer();
    LoggedServer(const LoggedServer&) = delete;
    LoggedServer& operator=(const LoggedServer&) = delete;

    // Starts `binary` on free loopback ports with --verbose and the extra
    // options; false with a message.
    bool start(const std::string& binary, const std::vector<std::string>& extra, std::string& error);
    void stop() { process_.stop(); }

    testkit::ServerProcess& process() { return process_; }
    const testkit::ServerPorts& ports() const { return process_.ports(); }
    std::string command(const std::string& line) { return process_.command(line); }

    // Everything logged so far, and how many of its lines hold `text`.
    std::string log() const;
    int linesWith(std::string_view text) const;

  private:
    testkit::ServerProcess process_;
    std::string folder_;
    std::string logPath_;
};

}  // namespace zembla::e2e
