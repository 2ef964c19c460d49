// ContactSheet: PNG sheets for review — every frame and every animation's
// first frame of each sprite file, drawn by the client's own loader and page
// blits, every bitmap, and the pictures with their hit rectangles.
#pragma once

#include <string>

namespace zembla::assets {

// Reads the program folder `in` and writes sheets into `out`; false with a message on failure.
bool writeContactSheets(const std::string& in, const std::string& out, std::string& error);

}  // namespace zembla::assets
