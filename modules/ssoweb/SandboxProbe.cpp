/*
 * Tests bubblewrap by starting it with output sent to /dev/null, running /bin/true with every
 * namespace unshared, and waiting for it to end. A failed spawn, a wait error other than an
 * interrupt, or any exit other than status 0 gives false.
 */
#include "SandboxProbe.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace ssoweb {

bool sandboxUsable() {
    // Only the exact value "0" skips the probe; any other value still probes.
    if (const char* v = std::getenv("ZEMBLA_SSOWEB_SANDBOX"); v && std::strcmp(v, "0") == 0) return false;
    const char* argv[] = {
        "bwrap",         "--ro-bind",         "/",         "/",    "--dev", "/dev", "--proc", "/proc",
        "--unshare-all", "--die-with-parent", "/bin/true", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "bwrap", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    // Retries waitpid after an interrupting signal, so a signal does not end the wait early.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ssoweb
