// The scramble table and its parameters, shared by the client and the local
// server. Every message on the wire is scrambled with them (see Scrambler.h).
//
// The 256 entries are signed bytes, generated once with a fixed-seed
// pseudo-random generator and pasted here; they never change, because a peer
// with a different table cannot read our messages. Every position is the
// message's key index plus one of the offsets below, modulo 256. An entry is
// sign-extended to 32 bits before it is masked or added.
//
//   offSeed   seed of the check sum; also the value that disguises the signal
//   offAdd    value added to every body byte
//   offXor    value XORed into every body byte
//   offSum    value added to the check sum after the body
//   offHigh1..3  nibbles that fill the free high bits of the short and medium
//             check forms (offHigh3 in bits 16-19, offHigh2 in 20-23,
//             offHigh1 in 24-27 of the 28-bit value)
//   offTag    entry whose bits under maskTag make the medium form's tag
//   maskSeed  (7 bits) applied to the offSeed and offSum entries in the sum
//   maskByte  (8 bits) applied to each plain body byte, sign-extended
//   maskTag   (3 bits) applied to the offTag entry; the medium tag is 0..7
//   tagShort, tagLong  tags of the short and long forms; both lie above 7,
//             so no key index can make the medium tag equal one of them.
#pragma once

#include <array>
#include <cstdint>

namespace zembla::scramble {

inline constexpr std::array<int8_t, 256> kTable = {
    -104, 35,   3,    57,  -79,  47,   -99, 23,   -104, -58,  116, 48,   19,   69,   -34,  -29,  75,   83,
    78,   112,  -20,  -91, 41,   42,   -1,  -19,  84,   -16,  98,  116,  -27,  27,   -87,  110,  45,   -82,
    86,   -58,  29,   -73, 23,   104,  -2,  -40,  75,   50,   -68, -87,  0,    -107, 100,  -52,  -108, -26,
    -20,  40,   -101, 52,  96,   -80,  59,  76,   -100, 103,  4,   70,   60,   60,   -108, 5,    -3,   -121,
    -60,  -123, 44,   96,  -88,  44,   3,   23,   -69,  0,    -2,  -15,  -65,  75,   74,   57,   -30,  -4,
    -101, -25,  -52,  24,  -106, -113, -30, 95,   -68,  -123, -20, -47,  -50,  5,    -104, -31,  -31,  -101,
    -97,  126,  -114, -74, -37,  112,  -99, 41,   -95,  15,   -42, 41,   1,    -31,  22,   31,   6,    -69,
    113,  -23,  -94,  29,  -19,  94,   61,  71,   -54,  -38,  -10, 102,  101,  -40,  51,   1,    14,   -59,
    -19,  50,   88,   -93, 71,   -82,  107, 25,   48,   -10,  125, 75,   -120, -121, 64,   -10,  41,   -79,
    -41,  -24,  -22,  123, -95,  -80,  61,  -110, -19,  -27,  8,   49,   -71,  -107, 126,  -78,  7,    -110,
    121,  -117, 81,   31,  53,   81,   83,  31,   -86,  35,   -66, 108,  19,   -60,  89,   90,   -21,  115,
    40,   6,    -102, 54,  5,    39,   -3,  -15,  -60,  -20,  0,   -127, -12,  -35,  21,   8,    -24,  -117,
    6,    92,   89,   -92, 60,   23,   80,  -7,   94,   -75,  95,  111,  -5,   31,   97,   46,   72,   9,
    -110, 108,  -50,  -6,  5,    16,   57,  -56,  26,   108,  3,   48,   16,   112,  47,   -108, 104,  -49,
    -10,  94,   -20,  -19,
};

inline constexpr int kOffSeed = 17;
inline constexpr int kOffAdd = 83;
inline constexpr int kOffXor = 141;
inline constexpr int kOffSum = 202;
inline constexpr int kOffHigh1 = 29;
inline constexpr int kOffHigh2 = 166;
inline constexpr int kOffHigh3 = 233;
inline constexpr int kOffTag = 58;

inline constexpr int32_t kMaskSeed = 0x7F;
inline constexpr int32_t kMaskByte = 0xFF;
inline constexpr uint32_t kMaskTag = 0x7;
inline constexpr uint32_t kTagShort = 0xB;
inline constexpr uint32_t kTagLong = 0xE;

// Entry at (key + offset) mod 256, sign-extended.
constexpr int32_t entry(unsigned key, int offset) {
    return kTable[(key + static_cast<unsigned>(offset)) & 0xFFu];
}

constexpr uint32_t mediumTag(unsigned key) {
    return static_cast<uint32_t>(entry(key, kOffTag)) & kMaskTag;
}

constexpr bool tagsDistinctForEveryKey() {
    if (kTagShort == kTagLong || kTagShort > 0xF || kTagLong > 0xF) {
        return false;
    }
    for (unsigned key = 0; key < 256; ++key) {
        uint32_t medium = mediumTag(key);
        if (medium == kTagShort || medium == kTagLong) {
            return false;
        }
    }
    return true;
}
static_assert(tagsDistinctForEveryKey(), "the three check-word forms must have distinct tags for every key");

}  // namespace zembla::scramble
