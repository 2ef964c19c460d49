// What a window's input handlers receive.
#pragma once

#include <cstdint>

#include "gfx/Geometry.h"

namespace zembla {

enum MouseButton : int { kButtonLeft = 1, kButtonMiddle = 2, kButtonRight = 3 };

struct MouseEvent {
    Point pos;                   // in the receiving window's own coordinates
    Point pagePos;               // in page (screen) coordinates
    int button = 0;              // the button that changed; 0 for moves and wheels
    int clicks = 1;              // 2 for the second press of a double click
    uint32_t buttons = 0;        // buttons held: bit (button - 1)
    uint16_t mods = 0;           // SDL key modifiers
    int wheelX = 0, wheelY = 0;  // notches; wheelY > 0 turned away from the user
};

// key holds SDL key codes: printable keys are their character, the others
// have the values named below (equal to SDL's).
struct KeyEvent {
    int32_t key = 0;
    int32_t scancode = 0;
    uint16_t mods = 0;
    bool repeat = false;
};

enum : int32_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyReturn = 13,
    kKeyEscape = 27,
    kKeyDelete = 127,
    kKeyRight = 0x4000004F,
    kKeyLeft = 0x40000050,
    kKeyDown = 0x40000051,
    kKeyUp = 0x40000052,
    kKeyHome = 0x4000004A,
    kKeyEnd = 0x4000004D,
    kKeyPageUp = 0x4000004B,
    kKeyPageDown = 0x4000004E,
    kKeyF1 = 0x4000003A,
    kKeyF2 = 0x4000003B,
    kKeyF3 = 0x4000003C,
    kKeyF4 = 0x4000003D,
    kKeyF5 = 0x4000003E,
};

enum : uint16_t {
    kModShift = 0x0003,
    kModCtrl = 0x00C0,
    kModAlt = 0x0300,
};

}  // namespace zembla
