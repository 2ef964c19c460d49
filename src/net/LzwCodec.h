// LzwCodec (codec 1): LZW with 12-bit codes, as the servers' compressor makes
// it. Codes are packed most-significant bit first; 0..255 are bytes, 256..4094
// are strings made in order, 4095 ends the data and one code 0 follows it to
// flush the last byte. The compressor finds (prefix, byte) pairs in an
// open-addressing table of 5021 slots.
#pragma once

#include <cstdint>

#include "net/Codec.h"

namespace zembla {

class LzwCodec final : public Codec {
  public:
    static constexpr int kTableSize = 5021;
    static constexpr int kEndCode = 4095;
    static constexpr int kLastCode = 4094;
    static constexpr int kFirstString = 256;

    int compress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int compressBound(int length) const override;

  private:
    int findSlot(int prefix, uint8_t next) const;
    // Writes the string of `code` backwards into stack_; returns its length.
    int spell(int code, int depth) const;

    // Compressor table.
    int16_t slotCode_[kTableSize];
    uint16_t slotPrefix_[kTableSize];
    uint8_t slotByte_[kTableSize];
    // Decompressor table, indexed by code.
    uint16_t codePrefix_[kEndCode + 1];
    uint8_t codeByte_[kEndCode + 1];
    mutable uint8_t stack_[kEndCode + 2];
};

}  // namespace zembla
