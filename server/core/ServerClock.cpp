/*
 * Reads the system's monotonic and wall clocks. A seed is made by mixing two random_device draws
 * with the steady clock's tick count.
 */
#include "core/ServerClock.h"

#include <random>

namespace zembla {

SteadyTime SystemServerClock::steadyNow() const {
    return std::chrono::steady_clock::now();
}

int64_t SystemServerClock::wallMs() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

uint64_t SystemServerClock::freshSeed() {
    std::random_device device;
    // The first draw fills the high half and the second is ORed into the low half.
    uint64_t seed = (static_cast<uint64_t>(device()) << 32) | device();
    return seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace zembla
