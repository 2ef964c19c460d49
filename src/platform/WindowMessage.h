// A window message: an id with two parameters, as the program's windows pass
// them to each other (posted through the loop's queue or sent at once).
#pragma once

#include <cstdint>

namespace zembla {

// Windows are named by handles so that a message posted to a window that is
// destroyed before it arrives is dropped instead of reaching freed memory.
using WindowHandle = uint32_t;
inline constexpr WindowHandle kNoWindow = 0;

struct WindowMessage {
    uint32_t id = 0;
    uintptr_t wparam = 0;
    intptr_t lparam = 0;
};

// Ids the platform itself uses. Program messages start at kUserMessage, so the
// shell keeps its own numbers (1524, 1825-1828, ...) unchanged.
enum : uint32_t {
    kMsgTimer = 0x0113,    // wparam: timer id
    kMsgCommand = 0x0111,  // wparam: low 16 bits command id, high 16 bits notify code; lparam: sender handle
    kMsgClose = 0x0010,    // a request to close (the close box, Alt+F4)
    kUserMessage = 0x0400,
};

}  // namespace zembla
