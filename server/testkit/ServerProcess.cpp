/*
 * Runs the server binary as a child process in a temporary folder of its own and talks to it over
 * its standard input and output. start waits for the ready line to learn the ports the server
 * chose. command sends one console line and gathers the reply. stop ends the child, closes the
 * pipes and removes the folder. readLine buffers the child's output for both start and command.
 */
#include "testkit/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zembla::testkit {

// Creates or overwrites folder/name with the text and returns its path.
std::string writeFile(const std::string& folder, const std::string& name, const std::string& text) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

bool ServerProcess::start(const std::string& binary, const std::vector<std::string>& extra,
                          std::string& error) {
    char tmpl[] = "/tmp/zembla-server-XXXXXX";
    if (!mkdtemp(tmpl)) {
        error = "mkdtemp failed";
        return false;
    }
    folder_ = tmpl;
    // Port 0 for every listener lets the server choose free ports, which start then reads from the
    // ready line. The database and data sit in the temporary folder that stop removes.
    std::vector<std::string> args = {binary,
                                     "--master-port",
                                     "0",
                                     "--game1-port",
                                     "0",
                                     "--game2-port",
                                     "0",
                                     "--http-port",
                                     "0",
                                     "--db",
                                     folder_ + "/server.db",
                                     "--data",
                                     folder_,
                                     "--exit-with-stdin"};
    args.insert(args.end(), extra.begin(), extra.end());
    int toChild[2], fromChild[2];
    // O_CLOEXEC keeps these ends from passing through exec. dup2 below gives the child's stdin and
    // stdout copies without that flag, so those two survive execv.
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
        error = "pipe failed";
        return false;
    }
    exitStatus_ = -1;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves the child without running the parent's exit
        // handlers.
        _exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // With the child's ends closed above, a read on out_ sees end of file once the child exits.
    in_ = toChild[1];
    out_ = fromChild[0];
    std::string line;
    // Lines other than the ready line are skipped. Each readLine waits up to 10 s, so the limit
    // applies per line, not in total.
    while (readLine(line, 10000)) {
        if (line.rfind("ready ", 0) != 0) continue;
        unsigned m = 0, g1 = 0, g2 = 0, h = 0;
        if (std::sscanf(line.c_str(), "ready master=%u game1=%u game2=%u http=%u", &m, &g1, &g2, &h) == 4) {
            ports_ = {static_cast<uint16_t>(m),
                      {static_cast<uint16_t>(g1), static_cast<uint16_t>(g2)},
                      static_cast<uint16_t>(h)};
            return true;
        }
    }
    error = "the server did not print its ports";
    // Kills the child and removes the folder when no ports were read.
    stop();
    return false;
}

bool ServerProcess::readLine(std::string& line, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        size_t nl = pending_.find('\n');
        // Complete lines are served from pending_ first; a partial line stays there for the next
        // call.
        if (nl != std::string::npos) {
            line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return false;
        pollfd pfd{out_, POLLIN, 0};
        // A timeout or an interrupted poll loops back, where the remaining time is checked again.
        if (::poll(&pfd, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        // End of file or a read error ends the wait with false.
        if (n <= 0) return false;
        pending_.append(buf, static_cast<size_t>(n));
    }
}

std::string ServerProcess::command(const std::string& text, int timeoutMs) {
    std::string cmd = text + "\n";
    if (in_ < 0 || ::write(in_, cmd.data(), cmd.size()) != static_cast<ssize_t>(cmd.size())) return {};
    std::string all, line;
    while (readLine(line, timeoutMs)) {
        all += line + "\n";
        // Collects lines up to one starting with ok or error, or the line status end. On timeout
        // it returns what it has; when the write fails it returns empty.
        if (line.rfind("ok", 0) == 0 || line.rfind("error", 0) == 0 || line == "status end") break;
    }
    return all;
}

bool ServerProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    // waitpid returns 0 while the child runs. Otherwise the child is reaped here: its exit code is
    // kept (-1 when a signal ended it) and pid_ is cleared so stop does not signal it.
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
}

int ServerProcess::stop() {
    // When running() has already reaped the child, its recorded code is returned.
    int result = exitStatus_;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // Gives the child 100 × 50 ms, five seconds, to exit after SIGTERM. After that it is
        // killed and waited for, and result keeps exitStatus_.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                pid_ = -1;
                break;
            }
            usleep(50000);
        }
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    in_ = out_ = -1;
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
    return result;
}

}  // namespace zembla::testkit
