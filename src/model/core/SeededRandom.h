// SeededRandom: the one random source of the game logic (picture jitter,
// transition kinds, hint positions on the client; rooms, matches and bots on
// the server). A PCG-32 generator with our own range reduction, so the same
// seed gives the same numbers on every compiler and library — the standard
// distributions are not specified bit for bit, and a recorded session must
// replay exactly.
#pragma once

#include <cstdint>

namespace zembla {

class SeededRandom {
  public:
    explicit SeededRandom(uint64_t seed = 0x5eed) { reseed(seed); }

    void reseed(uint64_t seed);
    // The next 32 random bits.
    uint32_t next();
    // Uniform in [0, bound); 0 when bound is 0 or negative. Unbiased.
    int32_t below(int32_t bound);
    // Uniform in [low, high], both included; low when high < low.
    int32_t between(int32_t low, int32_t high);
    // True with the chance numerator / denominator (false when denominator <= 0).
    bool chance(int32_t numerator, int32_t denominator);

  private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace zembla
