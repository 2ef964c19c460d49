/*
 * Finds the program's folder from argv[0] or /proc/self/exe, then picks the game and module
 * folders by testing which candidate folders exist beside or above it.
 */
#include "platform/InstallLayout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace zembla {

namespace {

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string folderOf(std::string_view path) {
    const size_t cut = path.find_last_of('/');
    // "zembla" gives "", "/zembla" gives "/", "./bin/zembla" gives "./bin".
    if (cut == std::string_view::npos) return {};
    if (cut == 0) return "/";
    return std::string(path.substr(0, cut));
}

std::string runningProgram() {
    char path[PATH_MAX];
    // readlink does not terminate the string; one byte is left spare, and a failure or empty
    // result gives an empty folder.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<size_t>(n));
}

}  // namespace

std::string InstallLayout::programFolder(std::string_view firstArgument) {
    if (firstArgument.find('/') != std::string_view::npos) return folderOf(firstArgument);
    return folderOf(runningProgram());
}

std::string InstallLayout::gameFolder(const std::string& programFolder) {
    // An empty program folder is passed through unchanged rather than turned into "/data" paths.
    if (programFolder.empty() || isFolder(programFolder + "/data")) return programFolder;
    const std::string shared = programFolder + kShareFolder;
    return isFolder(shared + "/data") ? shared : programFolder;
}

std::string InstallLayout::moduleFolder(const std::string& programFolder) {
    if (programFolder.empty()) return {};
    const std::string lib = programFolder + kLibFolder;
    return isFolder(lib + "/Module") ? lib : std::string();
}

}  // namespace zembla
