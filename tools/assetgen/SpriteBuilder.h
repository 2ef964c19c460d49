// SpriteBuilder: turns one manifest entry into sprite file bytes — paints
// every frame, codes it the way its look calls for (JPEG for large
// backgrounds, opacity planes for soft glows and shadows, run-coded keyed
// pixels for the rest) and writes the animations and scenes.
#pragma once

#include <cstdint>
#include <vector>

#include "Manifest.h"

namespace zembla::assets {

std::vector<uint8_t> buildSprite(const SpriteSpec& spec, uint64_t seed);

}  // namespace zembla::assets
