// ZipCodec (codec 4): a zlib stream, as zlib's compress and uncompress make and
// read it. The deflate and inflate states are kept and reset per call.
#pragma once

#include <zlib.h>

#include "net/Codec.h"

namespace zembla {

class ZipCodec final : public Codec {
  public:
    ZipCodec();
    ~ZipCodec() override;
    int compress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) override;
    int compressBound(int length) const override;

  private:
    z_stream deflater_{};
    z_stream inflater_{};
    bool deflaterReady_ = false;
    bool inflaterReady_ = false;
};

}  // namespace zembla
