/*
 * Maps SDL key codes and modifier bits to the forms the web component takes. webKeysym tries three
 * rules in order: printable ASCII codes pass through as their own keysym, the twelve function keys
 * map by offset, and the remaining keys are looked up in a fixed table. Any key none of these
 * rules matches gives 0. webModifiers keeps only shift, control and alt.
 */
#include "web/WebKeyMap.h"

#include "SSOWebApi.h"
#include "platform/InputEvents.h"

namespace zembla {

namespace {

struct KeyPair {
    int32_t sdl;
    uint32_t keysym;
};

// SDL key codes of the non-printable keys and their X11 keysyms.
constexpr KeyPair kKeys[] = {
    {kKeyBackspace, 0xFF08},
    {kKeyTab, 0xFF09},
    {kKeyReturn, 0xFF0D},
    {kKeyEscape, 0xFF1B},
    {kKeyDelete, 0xFFFF},
    {kKeyHome, 0xFF50},
    {kKeyLeft, 0xFF51},
    {kKeyUp, 0xFF52},
    {kKeyRight, 0xFF53},
    {kKeyDown, 0xFF54},
    {kKeyPageUp, 0xFF55},
    {kKeyPageDown, 0xFF56},
    {kKeyEnd, 0xFF57},
    {0x40000049, 0xFF63},
    /* insert */ {0x40000058, 0xFF8D}, /* keypad enter */
    {0x400000E1, 0xFFE1},
    {0x400000E5, 0xFFE2},
    /* shift */ {0x400000E0, 0xFFE3},
    {0x400000E4, 0xFFE4},
    /* control */ {0x400000E2, 0xFFE9},
    {0x400000E6, 0xFFEA}, /* alt */
};

constexpr int32_t kSdlF1 = 0x4000003A, kSdlF12 = 0x40000045;
constexpr uint32_t kKeysymF1 = 0xFFBE;

}  // namespace

uint32_t webKeysym(int32_t sdlKey) {
    if (sdlKey >= 0x20 && sdlKey <= 0x7E)
        return static_cast<uint32_t>(sdlKey);  // Latin-1 keysyms are the character
    // F1 through F12 are consecutive in both schemes, so F5, which is kSdlF1 + 4, becomes 0xFFBE +
    // 4 = 0xFFC2.
    if (sdlKey >= kSdlF1 && sdlKey <= kSdlF12) return kKeysymF1 + static_cast<uint32_t>(sdlKey - kSdlF1);
    for (const KeyPair& k : kKeys)
        if (k.sdl == sdlKey) return k.keysym;
    return 0;
}

uint32_t webModifiers(uint16_t sdlMods) {
    uint32_t mods = 0;
    if (sdlMods & kModShift) mods |= SSOWEB_MOD_SHIFT;
    if (sdlMods & kModCtrl) mods |= SSOWEB_MOD_CTRL;
    if (sdlMods & kModAlt) mods |= SSOWEB_MOD_ALT;
    return mods;
}

}  // namespace zembla
