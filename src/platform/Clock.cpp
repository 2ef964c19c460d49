/*
 * Derives both millisecond counts from std::chrono::steady_clock; the 32-bit count is the 64-bit
 * one truncated.
 */
#include "platform/Clock.h"

#include <chrono>

namespace zembla {

uint64_t steadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t timeGetTime() {
    return static_cast<uint32_t>(steadyMilliseconds());
}

}  // namespace zembla
