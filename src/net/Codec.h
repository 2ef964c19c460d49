// Codec: one compression algorithm in both directions. Each object keeps its
// own working memory, so that no call allocates.
#pragma once

#include <cstdint>

namespace zembla {

class Codec {
  public:
    virtual ~Codec() = default;
    // Compresses `length` bytes into `dst` of `capacity` bytes. Returns the
    // output length, or -1 when the output would not fit or the input is bad.
    // A capacity of compressBound(length) always suffices.
    virtual int compress(const uint8_t* src, int length, uint8_t* dst, int capacity) = 0;
    // Decompresses into `dst` of `capacity` bytes, writing nothing beyond it.
    // Returns the output length, or -1 when the input is corrupt or decodes to
    // more than `capacity` bytes.
    virtual int decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) = 0;
    virtual int compressBound(int length) const = 0;
};

}  // namespace zembla
