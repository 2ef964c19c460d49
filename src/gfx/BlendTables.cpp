/*
 * Fills all four tables once with truncating integer division, so a = b = 16 gives scale 8 (256 /
 * 31) and lighten 23 (16 + 240 / 31).
 */
#include "gfx/BlendTables.h"

#include <algorithm>

namespace zembla {

namespace {

BlendTables buildTables() {
    BlendTables t{};
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            t.scale[a][b] = uint8_t(a * b / 31);
            t.lighten[a][b] = uint8_t(std::min(31, a + (31 - a) * b / 31));
            t.darken[a][b] = uint8_t(std::max(0, a - a * (31 - b) / 31));
            t.fade[a][b] = uint8_t(a + (31 - a) * (31 - b) / 31);
        }
    }
    return t;
}

}  // namespace

const BlendTables& blendTables() {
    static const BlendTables tables = buildTables();
    return tables;
}

}  // namespace zembla
