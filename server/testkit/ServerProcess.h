// zembla-server as a child process for the tests: started on free ports with
// its own database, driven by commands on its standard input, stopped with
// SIGTERM (or when the harness goes, as its standard input closes).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::testkit {

struct ServerPorts {
    uint16_t master = 0;
    uint16_t game[2] = {0, 0};
    uint16_t http = 0;
};

class ServerProcess {
  public:
    ServerProcess() = default;
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts `binary` with ports 0, a fresh database in a temporary folder and
    // the extra arguments; waits for its ports line. False with a message.
    bool start(const std::string& binary, const std::vector<std::string>& extra, std::string& error);
    const ServerPorts& ports() const { return ports_; }
    const std::string& folder() const { return folder_; }
    // The child's process id while it runs, else -1.
    pid_t pid() const { return pid_; }

    // Sends one command line and returns the lines it prints up to and
    // including the first that starts with "ok", "error" or "status end".
    std::string command(const std::string& line, int timeoutMs = 3000);
    bool running();
    // SIGTERM, then the exit status (-1 when it had to be killed).
    int stop();

  private:
    bool readLine(std::string& line, int timeoutMs);

    pid_t pid_ = -1;
    int exitStatus_ = -1;  // once the process has been reaped
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string folder_;
    ServerPorts ports_;
};

// Writes a file into the process's folder; returns its path.
std::string writeFile(const std::string& folder, const std::string& name, const std::string& text);

}  // namespace zembla::testkit
