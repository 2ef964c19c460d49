#include "model/core/SeededRandom.h"

namespace zembla {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
}

void SeededRandom::reseed(uint64_t seed) {
    // PCG's own seeding: the stream from the seed's high half, the state from
    // the whole seed, two steps to mix it in.
    state_ = 0;
    increment_ = ((seed >> 32) << 1) | 1u;
    next();
    state_ += seed;
    next();
}

uint32_t SeededRandom::next() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int32_t SeededRandom::below(int32_t bound) {
    if (bound <= 0) return 0;
    auto b = static_cast<uint32_t>(bound);
    // Rejects the low values that would make some results more likely.
    uint32_t threshold = (0u - b) % b;
    for (;;) {
        uint32_t r = next();
        if (r >= threshold) return static_cast<int32_t>(r % b);
    }
}

int32_t SeededRandom::between(int32_t low, int32_t high) {
    if (high <= low) return low;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1);
    if (span == 0) return static_cast<int32_t>(next());  // the whole 32-bit range
    if (span > 0x7fffffffu) {
        uint32_t threshold = (0u - span) % span;
        uint32_t r;
        do r = next();
        while (r < threshold);
        return static_cast<int32_t>(static_cast<int64_t>(low) + r % span);
    }
    return low + below(static_cast<int32_t>(span));
}

bool SeededRandom::chance(int32_t numerator, int32_t denominator) {
    if (denominator <= 0) return false;
    return below(denominator) < numerator;
}

}  // namespace zembla
