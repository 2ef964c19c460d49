// A colour as the texts and the server give it: 8 bits for each of red, green
// and blue, turned into the page's 5-5-5 form only when drawn.
#pragma once

#include <cstdint>

namespace zembla {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    constexpr uint16_t to555() const { return uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3)); }
};

}  // namespace zembla
