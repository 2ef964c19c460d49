// Where an installed or a built client finds its files. A build keeps the
// game's files beside the program (build/<tree>/game); an installation puts
// the program in <prefix>/bin, the game's files in <prefix>/share/zembla and
// the portal's modules in <prefix>/lib/zembla/Module. Both are relocatable:
// every folder is found from the program file's own place.
#pragma once

#include <string>
#include <string_view>

namespace zembla {

class InstallLayout {
  public:
    // The folder of the program file: the first argument up to its last '/'
    // when it has one, else the folder of /proc/self/exe (a program started
    // through PATH); empty when neither is known.
    static std::string programFolder(std::string_view firstArgument);
    // The folder the game's relative paths start from: the program's folder
    // when it holds the "data" folder, else <program>/../share/zembla when
    // that does, else the program's folder.
    static std::string gameFolder(const std::string& programFolder);
    // The folder the modules' variable names by default: <program>/../lib/zembla
    // when it holds "Module", else empty.
    static std::string moduleFolder(const std::string& programFolder);

    static constexpr const char* kShareFolder = "/../share/zembla";
    static constexpr const char* kLibFolder = "/../lib/zembla";
};

}  // namespace zembla
