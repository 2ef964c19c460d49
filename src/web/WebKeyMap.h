// Our keys and modifiers as the web component takes them: X11 keysyms and
// its own modifier bits.
#pragma once

#include <cstdint>

namespace zembla {

// The keysym of an SDL key code; 0 for keys the page has no use for.
uint32_t webKeysym(int32_t sdlKey);
// SSOWEB_MOD_* bits of SDL modifiers.
uint32_t webModifiers(uint16_t sdlMods);

}  // namespace zembla
