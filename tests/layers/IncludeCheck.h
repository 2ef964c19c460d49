// Reads every C and C++ file of the layered folders and reports each include
// that breaks the layer table: an include of a layer the file's own layer may
// not use, a system header (SDL, sockets, dlopen, curl) outside the layers
// that may hold it, and a file in a folder the table does not list.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "layers/LayerRules.h"

namespace zembla::layers {

class IncludeCheck {
  public:
    IncludeCheck(std::filesystem::path projectDir, const LayerRules& rules);

    // Every problem of the tree, one "file:line: ..." line each, in file order.
    std::vector<std::string> run() const;
    // The problems of one file, given its path relative to the project.
    std::vector<std::string> checkFile(const std::string& relativePath, std::string_view text) const;

  private:
    // The project-relative path an include names, or "" when it names no
    // file of ours.
    std::string resolve(const std::string& relativePath, const std::string& header, bool angled) const;
    std::string relative(const std::filesystem::path& path) const;

    std::filesystem::path projectDir_;
    const LayerRules& rules_;
};

}  // namespace zembla::layers
