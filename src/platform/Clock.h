// The program's millisecond clock.
#pragma once

#include <cstdint>

namespace zembla {

// Milliseconds from a steady clock, wrapping at 2^32 like the multimedia
// timer's count; differences taken as uint32_t survive the wrap.
uint32_t timeGetTime();

// The same clock as a 64-bit count that never wraps (timers and deadlines).
uint64_t steadyMilliseconds();

}  // namespace zembla
