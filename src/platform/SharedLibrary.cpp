/*
 * Wraps one dlopen handle: open replaces any handle held, symbol looks names up in it, and close
 * or the destructor releases it.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace zembla {

SharedLibrary::~SharedLibrary() {
    close();
}

// RTLD_NOW resolves every undefined symbol at load, so a module that lacks one fails here and not
// at its first call.
bool SharedLibrary::open(const std::string& path) {
    close();
    // RTLD_LOCAL: two modules may export the same names without meeting.
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void SharedLibrary::close() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) const {
    if (!handle_ || !name) return nullptr;
    return ::dlsym(handle_, name);
}

bool SharedLibrary::isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zembla
