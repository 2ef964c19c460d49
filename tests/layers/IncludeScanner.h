// Finds the #include directives of one C or C++ file. A directive counts only
// at the start of a line (after blanks) outside comments and string literals,
// so text that merely mentions #include is not taken for one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zembla::layers {

struct IncludeLine {
    int line = 0;         // 1-based
    bool angled = false;  // <x> rather than "x"
    std::string header;

    bool operator==(const IncludeLine&) const = default;
};

std::vector<IncludeLine> scanIncludes(std::string_view text);

}  // namespace zembla::layers
