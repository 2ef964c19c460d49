// A temporary portal common folder: $QVENV_CommonPath points at it while the
// object lives, and built modules are linked into its "Module" folder.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/TempFolder.h"

namespace zembla::test {

class ModuleFolder {
  public:
    ModuleFolder() {
        std::filesystem::create_directories(module());
        const char* old = getenv("QVENV_CommonPath");
        if (old) old_ = old, hadOld_ = true;
        setenv("QVENV_CommonPath", folder_.path().c_str(), 1);
    }
    ~ModuleFolder() {
        if (hadOld_)
            setenv("QVENV_CommonPath", old_.c_str(), 1);
        else
            unsetenv("QVENV_CommonPath");
    }
    std::string common() const { return folder_.path(); }
    std::string module() const { return folder_.path() + "/Module"; }
    // Links a built file into the Module folder under its own name.
    void link(const std::string& builtFile) {
        std::filesystem::path from(builtFile);
        std::filesystem::create_symlink(from, module() + "/" + from.filename().string());
    }

  private:
    TempFolder folder_{"zembla-common"};
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace zembla::test
