// Where the client keeps each user's own files. A program folder the user
// may write keeps them inside it, as a copy unpacked into a home folder or a
// build tree always has: the settings in "config\config.ini" and the
// pictures in "pic". An installed game (its files in <prefix>/share/zembla)
// never writes there, even when run by root, and a program folder the user
// may not write cannot: the settings go to $XDG_CONFIG_HOME/zembla and the
// downloaded pictures, which can be fetched again, to $XDG_CACHE_HOME/zembla/pic
// (the defaults ~/.config and ~/.cache when the variables are unset or not
// absolute paths).
#pragma once

#include <functional>
#include <string>

namespace zembla {

struct UserFolders {
    using Environment = std::function<const char*(const char*)>;

    std::string settingsFile;           // the settings (an INI file); empty: the program folder's own
    std::string pictureFolder = "pic";  // the downloaded pictures
    bool inProgramFolder = true;

    // gameFolder: the folder the game's relative paths start from (the
    // current folder once the program has entered it); installed: whether it
    // is an installation's share folder. The user's folders
    // are created when missing; one that cannot be leaves its files in the
    // program folder, where they simply are not kept.
    static UserFolders choose(const std::string& gameFolder, bool installed, const Environment& environment);
    // The same with the process's environment.
    static UserFolders choose(const std::string& gameFolder, bool installed);
};

}  // namespace zembla
