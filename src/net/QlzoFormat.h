// Byte layout of a QLZO block (codec 3). All numbers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla::qlzo {

#pragma pack(push, 1)
struct BlockHeader {
    uint32_t blockSize;    // whole block, header included; not read by the decoder
    uint32_t decodedSize;  // U
    uint32_t mode;         // 1 = compressed; anything else = the U bytes follow as they are
    uint8_t unused[20];
};
#pragma pack(pop)
static_assert(sizeof(BlockHeader) == 32);
static_assert(offsetof(BlockHeader, mode) == 8);

inline constexpr uint32_t kModeCompressed = 1;
inline constexpr uint32_t kModeStored = 0;

// A control word holds 31 token bits, least significant first (0 literal,
// 1 match), under a marker bit 31.
inline constexpr int kTokenBits = 31;
inline constexpr uint32_t kMarker = 0x80000000u;

// Match tokens, told apart by their low bits:
//   ..00    1 byte   offset (f & 0xFF) >> 2,        length 3
//   ..01    2 bytes  offset (f & 0xFFFF) >> 2,      length 3
//   ..10    2 bytes  offset (f & 0xFFFF) >> 6,      length ((f >> 2) & 0xF) + 3
//   .011    3 bytes  offset (f & 0xFFFFFF) >> 8,    length ((f >> 3) & 0x1F) + 3
//   0111    4 bytes  offset f >> 15,                length ((f >> 4) & 0x7FF) + 3
//   1111    3 bytes  run of (f >> 4) & 0xFFF bytes equal to (f >> 16) & 0xFF
inline constexpr int kMinMatch = 3;
inline constexpr int kMaxShortOffset = 63;
inline constexpr int kMaxMediumOffset = 16383;
inline constexpr int kMaxNearOffset = 1023;
inline constexpr int kMaxNearLength = 18;
inline constexpr int kMaxFarOffset = 65535;
inline constexpr int kMaxFarLength = 34;
inline constexpr int kMaxLongOffset = 131071;
inline constexpr int kMaxLongLength = 2050;
inline constexpr int kMaxRun = 4095;

// The decoder switches to literals only once it is within this many bytes of
// the end, so the last bytes of every block are literals.
inline constexpr int kTailBytes = 4;

}  // namespace zembla::qlzo
