// Rng: a small deterministic random generator (SplitMix64). Every generated
// file draws from its own Rng seeded from the run's seed and the file's name,
// so the output never depends on the order in which files are made.
#pragma once

#include <cstdint>
#include <string_view>

namespace zembla::assets {

class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    Rng(uint64_t seed, std::string_view salt) : state_(seed) {
        for (char c : salt) state_ = (state_ ^ uint8_t(c)) * 0x100000001B3ull;
    }

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n); n > 0.
    int below(int n) { return int(next() % uint64_t(n)); }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    // Uniform in [0, 1).
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }

  private:
    uint64_t state_;
};

}  // namespace zembla::assets
