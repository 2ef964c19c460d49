// Opens a web address in the desktop's browser: runs "xdg-open" with the
// address as its one argument (posix_spawn, never a shell), and only for
// http and https addresses without control characters or spaces.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zembla {

class UrlOpener {
  public:
    // Starts argv[0] found on PATH with argv; 0 when it started, else an errno.
    using Spawner = std::function<int(const std::vector<std::string>& argv)>;
    enum class Result { Opened, Refused, Failed };

    UrlOpener();  // spawns for real
    explicit UrlOpener(Spawner spawner) : spawner_(std::move(spawner)) {}

    Result open(std::string_view url);
    static bool isWebAddress(std::string_view url);
    // The real spawner: posix_spawnp, the child reaped by a detached thread.
    static int spawnDetached(const std::vector<std::string>& argv);

  private:
    Spawner spawner_;
};

}  // namespace zembla
