// Writes a drawing page as an RGB PNG file: the sprite tool's renders, the
// platform demo's screenshot, and the drivers and tests that save a screen for
// a look by eye.
#pragma once

#include <string>

#include "gfx/CPage.h"

namespace zembla {

// False when the file cannot be written.
bool writePagePng(const CPage& page, const std::string& path);

}  // namespace zembla
