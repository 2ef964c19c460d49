// The file of a match picture in the ".\pic" folder: 'h' or 'v' and the
// number in seven digits, e.g. h0000123.spr.
#pragma once

#include <cstdint>
#include <string>

namespace zembla {

struct PictureEntry;

// "h0000123.spr" for a horizontal picture, "v0000045.spr" for a vertical one.
// A negative number keeps its sign, as the seven-digit format prints it.
std::string pictureFileName(uint8_t orientation, int32_t number);
// ".\pic\" and the file name; the platform's file layer maps the separators.
std::string picturePath(const PictureEntry& entry);

}  // namespace zembla
