/*
 * Wraps liblzo2's LZO1X-1 compressor and safe decompressor, initialising the library once for all
 * objects.
 */
#include "net/LzoCodec.h"

#include <lzo/lzo1x.h>

#include <mutex>

namespace zembla {

namespace {
bool initialiseLibrary() {
    static std::once_flag once;
    static bool ok = false;
    // call_once runs lzo_init a single time across all objects and threads; every later
    // constructor reads the cached result.
    std::call_once(once, [] { ok = lzo_init() == LZO_E_OK; });
    return ok;
}
}  // namespace

LzoCodec::LzoCodec() : work_(new unsigned char[LZO1X_1_MEM_COMPRESS]) {
    ready_ = initialiseLibrary();
}

int LzoCodec::compressBound(int length) const {
    // This is liblzo2's worst-case bound for incompressible input: 1000 bytes need 1000 + 62 + 67
    // = 1129.
    return length < 0 ? 0 : length + length / 16 + 64 + 3;
}

int LzoCodec::compress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (!ready_ || length < 0 || (length > 0 && src == nullptr) || dst == nullptr ||
        capacity < compressBound(length)) {
        return -1;
    }
    lzo_uint outLength = 0;
    if (lzo1x_1_compress(src, static_cast<lzo_uint>(length), dst, &outLength, work_.get()) != LZO_E_OK) {
        return -1;
    }
    return static_cast<int>(outLength);
}

int LzoCodec::decompress(const uint8_t* src, int length, uint8_t* dst, int capacity) {
    if (!ready_ || length <= 0 || capacity < 0 || src == nullptr || (capacity > 0 && dst == nullptr)) {
        return -1;
    }
    uint8_t none = 0;
    // outLength goes in as the output limit and comes back as the bytes produced. dst may be null
    // only with capacity 0; the library then gets the address of none and may write nothing to it.
    lzo_uint outLength = static_cast<lzo_uint>(capacity);
    int result = lzo1x_decompress_safe(src, static_cast<lzo_uint>(length), dst != nullptr ? dst : &none,
                                       &outLength, nullptr);
    // Trailing bytes after the end marker are ignored, as the plain decoder did.
    if (result != LZO_E_OK && result != LZO_E_INPUT_NOT_CONSUMED) {
        return -1;
    }
    return static_cast<int>(outLength);
}

}  // namespace zembla
