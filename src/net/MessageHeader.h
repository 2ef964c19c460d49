// The 16-byte header in front of every message on the wire.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla {

#pragma pack(push, 1)
struct MessageHeader {
    char tag[2];          // "QX"
    int16_t signal;       // message number; disguised on the wire
    int32_t bodyLength;   // body bytes following the header on the wire; never disguised
    uint8_t state;        // 1 = plain, 2 = scrambled
    uint8_t compression;  // 0, or codec number x 10
    uint16_t keyIndex;    // low 8 bits select the scramble-table entries
    uint32_t checkWord;   // written by scrambling, tested by unscrambling
};
#pragma pack(pop)
static_assert(sizeof(MessageHeader) == 16);
static_assert(offsetof(MessageHeader, bodyLength) == 4);
static_assert(offsetof(MessageHeader, keyIndex) == 10);

inline constexpr size_t kHeaderSize = sizeof(MessageHeader);
inline constexpr uint8_t kStatePlain = 1;
inline constexpr uint8_t kStateScrambled = 2;
// A decompressed body this long or longer is not used; the body stays as sent.
inline constexpr int32_t kMaxDecompressed = 102385;

}  // namespace zembla
