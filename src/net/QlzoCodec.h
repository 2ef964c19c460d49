// QlzoCodec (codec 3): byte-oriented LZ77 with 32-bit control words behind a
// 32-byte block header (QlzoFormat.h). The decoder bounds every read and
// write; the compressor keeps a hash table of recent positions and emits
// greedy matches and runs, ending every block with literals.
#pragma once

#include <cstdint>

#include "net/Codec.h"

namespace zembla {

class QlzoCodec final : public Codec {
  public:
    static constexpr int kHashBits = 12;

    // Compresses into a whole block (header included). Falls back to a stored
    // block when compressing would not make it smaller.
    int compress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    // Decodes a whole block; `capacity` bounds U. Returns U.
    int decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int compressBound(int length) const override;

  private:
    int compressStream(const uint8_t* src, int length, uint8_t* dst, int limit);

    uint32_t recent_[1 << kHashBits];  // position + 1 of the last 3-byte sequence per hash, 0 = none
};

}  // namespace zembla
