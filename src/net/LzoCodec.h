// LzoCodec (codec 2): LZO1X-1 through liblzo2. Decoding uses the library's
// safe decoder, bounded by the destination's capacity.
#pragma once

#include <memory>

#include "net/Codec.h"

namespace zembla {

class LzoCodec final : public Codec {
  public:
    LzoCodec();
    int compress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int compressBound(int length) const override;

  private:
    std::unique_ptr<unsigned char[]> work_;  // LZO1X-1 compressor dictionary
    bool ready_ = false;
};

}  // namespace zembla
