// Per-pixel rules of the 5-5-5 blitters, written as plain arithmetic on the
// three 5-bit channels so that the span loops vectorise. Each rule equals its
// table form (BlendTables) for every input; the tests check all of them.
//
// Pixel layout: bit 15 zero, red in bits 10-14, green in 5-9, blue in 0-4.
#pragma once

#include <cstdint>

namespace zembla::px {

inline constexpr uint16_t kRedMask = 0x7C00;
inline constexpr uint16_t kGreenMask = 0x03E0;
inline constexpr uint16_t kBlueMask = 0x001F;
inline constexpr uint16_t kColourBits = 0x7FFF;

constexpr unsigned red(unsigned p) { return (p >> 10) & 31u; }
constexpr unsigned green(unsigned p) { return (p >> 5) & 31u; }
constexpr unsigned blue(unsigned p) { return p & 31u; }
constexpr uint16_t pack(unsigned r, unsigned g, unsigned b) { return uint16_t((r << 10) | (g << 5) | b); }

// x / 31 without a division; exact for 0 <= x <= 961 (31 x 31).
constexpr unsigned div31(unsigned x) { return (x + (x >> 5) + 1) >> 5; }

// The translucent blend of one channel: floor(d x (31 - L) / 32) + floor(s x L / 32).
// Even L = 31 darkens slightly: it gives floor(31 s / 32) over black.
constexpr unsigned mixChannel(unsigned d, unsigned s, unsigned level) {
    return ((d * (31u - level)) >> 5) + ((s * level) >> 5);
}

constexpr uint16_t mix(unsigned d, unsigned s, unsigned level) {
    return pack(mixChannel(red(d), red(s), level), mixChannel(green(d), green(s), level),
                mixChannel(blue(d), blue(s), level));
}

// scale table: c x L / 31.
constexpr unsigned scale(unsigned c, unsigned level) { return div31(c * level); }

// Lighten: the source channel scaled by the level, then lighten[d][s'].
constexpr unsigned lightenChannel(unsigned d, unsigned s, unsigned level) {
    return d + div31((31u - d) * scale(s, level));
}

constexpr uint16_t lighten(unsigned d, unsigned s, unsigned level) {
    return pack(lightenChannel(red(d), red(s), level), lightenChannel(green(d), green(s), level),
                lightenChannel(blue(d), blue(s), level));
}

// Darken: the source channel faded towards white by the level, then darken[d][s'].
constexpr unsigned darkenChannel(unsigned d, unsigned s, unsigned level) {
    const unsigned faded = s + div31((31u - s) * (31u - level));
    return d - div31(d * (31u - faded));
}

constexpr uint16_t darken(unsigned d, unsigned s, unsigned level) {
    return pack(darkenChannel(red(d), red(s), level), darkenChannel(green(d), green(s), level),
                darkenChannel(blue(d), blue(s), level));
}

// Per-pixel opacity with u = 0..31: 0 keeps the destination, 31 copies the
// source, anything between blends at level u.
constexpr uint16_t opacity(unsigned d, unsigned s, unsigned u) {
    return u == 0 ? uint16_t(d) : u == 31 ? uint16_t(s) : mix(d, s, u);
}

// An opacity byte (0..31 from the file; larger values count as opaque) scaled by the level.
constexpr unsigned planeLevel(unsigned plane, unsigned level) { return scale(plane < 31u ? plane : 31u, level); }

// Greyscale: (red + green + blue) / 3 in all three channels; x / 3 exact for x <= 93.
constexpr uint16_t grey(unsigned s) {
    const unsigned v = ((red(s) + green(s) + blue(s)) * 43u) >> 7;
    return pack(v, v, v);
}

// Per-channel average, rounding down.
constexpr uint16_t average(unsigned d, unsigned s) {
    return uint16_t((d & s) + (((d ^ s) & 0x7BDEu) >> 1));
}

// Bitwise inversion of the colour bits; bit 15 stays clear.
constexpr uint16_t invert(unsigned p) { return uint16_t((p ^ kColourBits) & kColourBits); }

}  // namespace zembla::px
