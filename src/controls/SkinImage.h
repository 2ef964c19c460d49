// Pictures of the skinned windows: bitmaps named with the program's own
// paths (".\image\Notice_big.bmp"), found through the path translation, and
// the window outline made from a picture's non-magenta pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zembla {

class CPage;
class Window;

inline constexpr uint16_t kSkinKey = 0x7C1F;  // magenta, RGB(255, 0, 255) in 5-5-5

// Loads a bitmap by its program path; false (and a page without pixels)
// when it is missing or damaged.
bool loadSkinBitmap(std::string_view programPath, CPage& page);

// Cuts a strip into n equal pictures, stacked vertically or side by side.
// False (and no pictures) when the strip is missing or smaller than n pixels.
bool splitSkinStrip(const CPage& strip, int n, bool sideBySide, std::vector<CPage>& out);

// Gives the window the outline of the picture's pixels that are not exactly
// key. Callers that pass a colour tolerance get the exact match all the same.
void makeWindowShape(Window& window, const CPage& picture, uint16_t key = kSkinKey);

}  // namespace zembla
