// SoundEffects: the recipe of every effect of the sound list and the intro
// jingle, rendered to 16-bit mono PCM at kEffectRate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zembla::assets {

// name: the file's base name without ".wav" ("click", "sw10", "Intro").
// Empty when no recipe has that name.
std::vector<int16_t> renderEffect(const std::string& name, uint64_t seed);

}  // namespace zembla::assets
