// TextOrder: the order of the lists' text columns. Texts are CP949 bytes as
// stored; ASCII letters compare without case, every other character by its
// bytes, and a double-byte character is taken whole so that its second byte
// is never folded as if it were a letter. Allocates nothing.
#pragma once

#include <string_view>

namespace zembla {

class TextOrder {
  public:
    // Negative when a sorts before b, 0 when equal, positive after.
    static int compare(std::string_view a, std::string_view b);
};

}  // namespace zembla
