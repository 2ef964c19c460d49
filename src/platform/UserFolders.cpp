/*
 * choose returns the default-built result, which keeps everything in the program folder, when the
 * game folder is writable and not installed. Otherwise it builds config and cache paths from the
 * given environment lookup through baseFolder and creates them with makeFolder. The two-argument
 * overload feeds it getenv, so the lookup can be any function.
 */
#include "platform/UserFolders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace zembla {

namespace {

namespace fs = std::filesystem;

// $name when it is an absolute path, else $HOME/fallback; empty without either.
std::string baseFolder(const UserFolders::Environment& env, const char* name, const char* fallback) {
    const char* value = env(name);
    // A relative value such as "cfg" is ignored in favour of the HOME-based default.
    if (value && value[0] == '/') return value;
    const char* home = env("HOME");
    if (!home || home[0] != '/') return {};
    return std::string(home) + "/" + fallback;
}

bool makeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Errors are collected in ec instead of being thrown; success means the path is now a
    // directory that access() reports writable.
    return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

UserFolders UserFolders::choose(const std::string& gameFolder, bool installed,
                                const Environment& environment) {
    // An empty gameFolder stands for the current folder.
    const std::string game = gameFolder.empty() ? "." : gameFolder;
    UserFolders folders;
    if (!installed && ::access(game.c_str(), W_OK) == 0) return folders;
    const std::string config = baseFolder(environment, "XDG_CONFIG_HOME", ".config");
    const std::string cache = baseFolder(environment, "XDG_CACHE_HOME", ".cache");
    // Each folder falls back on its own: if only the cache folder cannot be made, pictureFolder
    // stays "pic" while the settings still move.
    if (!config.empty() && makeFolder(config + "/zembla"))
        folders.settingsFile = config + "/zembla/config.ini";
    if (!cache.empty() && makeFolder(cache + "/zembla/pic")) folders.pictureFolder = cache + "/zembla/pic";
    // This is false even when both folders fell back and kept their program-folder values.
    folders.inProgramFolder = false;
    return folders;
}

UserFolders UserFolders::choose(const std::string& gameFolder, bool installed) {
    return choose(gameFolder, installed,
                  [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

}  // namespace zembla
