/*
 * open first filters the address with isWebAddress, then hands a two-element argument vector to
 * the spawner. The spawner is spawnDetached by default, or whatever function was given to the
 * other constructor. open maps the spawner's 0-or-errno result to Opened or Failed.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

extern char** environ;

namespace zembla {

UrlOpener::UrlOpener() : spawner_(&UrlOpener::spawnDetached) {}

bool UrlOpener::isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;  // something must follow the scheme
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : url) {
        // Space, control bytes and DEL reject the address, while bytes above 0x7F pass, so UTF-8
        // text is allowed.
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

UrlOpener::Result UrlOpener::open(std::string_view url) {
    if (!isWebAddress(url)) return Result::Refused;
    return spawner_({"xdg-open", std::string(url)}) == 0 ? Result::Opened : Result::Failed;
}

int UrlOpener::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return EINVAL;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    int r = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (r != 0) return r;
    // The detached thread only reaps the child so it does not linger as a zombie; the call returns
    // without waiting for xdg-open to finish.
    std::thread([pid] {
        int status;
        waitpid(pid, &status, 0);
    }).detach();
    return 0;
}

}  // namespace zembla
