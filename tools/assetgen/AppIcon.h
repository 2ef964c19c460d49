// The program's icon for the desktop's menus: two framed pictures side by
// side, one with a mark the other lacks, and a magnifying glass over them,
// drawn as a vector at each size of the icon theme (so the small sizes stay
// sharp) and written as PNG files zembla-<size>.png.
#pragma once

#include <string>

namespace zembla::assets {

inline constexpr int kAppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Writes one PNG per size into folder (created when missing).
bool writeAppIcons(const std::string& folder, std::string& error);

}  // namespace zembla::assets
