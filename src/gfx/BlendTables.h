// The four 32 x 32 blend tables of 5-bit channel values. They are the
// definition of the lighten, darken, scale and fade rules; the blitters use the
// equivalent arithmetic of PixelBlend.h, which is checked against them.
#pragma once

#include <cstdint>

namespace zembla {

struct BlendTables {
    // scale[c][L] = c x L / 31
    uint8_t scale[32][32];
    // lighten[d][s] = d + (31 - d) x s / 31, at most 31
    uint8_t lighten[32][32];
    // darken[d][s] = d - d x (31 - s) / 31, at least 0
    uint8_t darken[32][32];
    // fade[c][L] = c + (31 - c) x (31 - L) / 31: a channel faded towards white as L falls
    uint8_t fade[32][32];
};

// Built on first use, then shared; safe to call from any thread.
const BlendTables& blendTables();

}  // namespace zembla
