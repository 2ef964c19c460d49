// A shared object opened at run time (a portal module) and its exports found
// by name. Closed when the object goes away.
#pragma once

#include <string>

namespace zembla {

class SharedLibrary {
  public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // False when the file cannot be loaded; an open library is closed first.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    // The export's address, or null.
    void* symbol(const char* name) const;

    // True when path names an existing file that is not a folder.
    static bool isRegularFile(const std::string& path);

  private:
    void* handle_ = nullptr;
};

}  // namespace zembla
