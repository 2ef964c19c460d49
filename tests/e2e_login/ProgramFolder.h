// A program folder of its own for one client run: a fresh folder under /tmp,
// made the current folder, holding the start-up sprites (one small frame
// each) and the loading window's pictures. The old current folder comes back
// and the folder goes when the object goes.
#pragma once

#include <string>

namespace zembla::e2e {

class ProgramFolder {
  public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // False when the folder could not be made or filled (error() says why).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    bool writeFiles();

    std::string path_;
    std::string oldFolder_;
    std::string error_;
};

}  // namespace zembla::e2e
