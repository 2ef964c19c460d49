// Per-pixel rules of the 5-5-5 blitters, written as plain arithmetic on the
// three 5-bit channels so that the span loops vectorise. Each rule equals its
// table form (BlendTables) for every input; the tests check all of them.
//
// Every step is kept in 16 bits (no product here exceeds 31 x 33 + 33), which
// lets the compiler work on eight pixels per 128-bit register.
//
// Pixel layout: bit 15 zero, red in bits 10-14, green in 5-9, blue in 0-4.
#pragma once

#include <cstdint>

namespace zembla::px {

using u16 = uint16_t;

inline constexpr u16 kColourBits = 0x7FFF;

constexpr u16 red(u16 p) {
    return u16((p >> 10) & 31);
}
constexpr u16 green(u16 p) {
    return u16((p >> 5) & 31);
}
constexpr u16 blue(u16 p) {
    return u16(p & 31);
}
constexpr u16 pack(u16 r, u16 g, u16 b) {
    return u16((r << 10) | (g << 5) | b);
}

constexpr u16 mul(u16 a, u16 b) {
    return u16(a * b);
}
constexpr u16 shr5(u16 a) {
    return u16(a >> 5);
}

// x / 31 without a division; exact for 0 <= x <= 961 (31 x 31).
constexpr u16 div31(u16 x) {
    return shr5(u16(x + shr5(x) + 1));
}

// The translucent blend of one channel: floor(d x (31 - L) / 32) + floor(s x L / 32).
// Even L = 31 darkens slightly: it gives floor(31 s / 32) over black.
constexpr u16 mixChannel(u16 d, u16 s, u16 level) {
    return u16(shr5(mul(d, u16(31 - level))) + shr5(mul(s, level)));
}

constexpr u16 mix(u16 d, u16 s, u16 level) {
    return pack(mixChannel(red(d), red(s), level), mixChannel(green(d), green(s), level),
                mixChannel(blue(d), blue(s), level));
}

// scale table: c x L / 31.
constexpr u16 scale(u16 c, u16 level) {
    return div31(mul(c, level));
}

// Lighten: the source channel scaled by the level, then lighten[d][s'].
constexpr u16 lightenChannel(u16 d, u16 s, u16 level) {
    return u16(d + div31(mul(u16(31 - d), scale(s, level))));
}

constexpr u16 lighten(u16 d, u16 s, u16 level) {
    return pack(lightenChannel(red(d), red(s), level), lightenChannel(green(d), green(s), level),
                lightenChannel(blue(d), blue(s), level));
}

// Darken: the source channel faded towards white by the level, then darken[d][s'].
constexpr u16 darkenChannel(u16 d, u16 s, u16 level) {
    const u16 faded = u16(s + div31(mul(u16(31 - s), u16(31 - level))));
    return u16(d - div31(mul(d, u16(31 - faded))));
}

constexpr u16 darken(u16 d, u16 s, u16 level) {
    return pack(darkenChannel(red(d), red(s), level), darkenChannel(green(d), green(s), level),
                darkenChannel(blue(d), blue(s), level));
}

// Per-pixel opacity with u = 0..31: 0 keeps the destination, 31 copies the
// source, anything between blends at level u.
constexpr u16 opacity(u16 d, u16 s, u16 u) {
    return u == 0 ? d : u == 31 ? s : mix(d, s, u);
}

// An opacity byte (0..31 from the file; larger values count as opaque) scaled by the level.
constexpr u16 planeLevel(uint8_t plane, u16 level) {
    return scale(u16(plane < 31 ? plane : 31), level);
}

// Greyscale: (red + green + blue) / 3 in all three channels; x / 3 exact for x <= 93.
constexpr u16 grey(u16 s) {
    const u16 v = u16(mul(u16(red(s) + green(s) + blue(s)), 43) >> 7);
    return pack(v, v, v);
}

// Per-channel average, rounding down.
constexpr u16 average(u16 d, u16 s) {
    return u16((d & s) + (((d ^ s) & 0x7BDE) >> 1));
}

// Bitwise inversion of the colour bits; bit 15 stays clear.
constexpr u16 invert(u16 p) {
    return u16((p ^ kColourBits) & kColourBits);
}

}  // namespace zembla::px
