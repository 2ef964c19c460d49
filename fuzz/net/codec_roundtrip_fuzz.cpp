// Every compressor: what it makes, its decoder gives back exactly.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/CodecPool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Empty inputs and inputs over 200000 bytes are skipped.
    if (size < 1 || size > 200000) {
        return 0;
    }
    // Codec 1 to 4: first byte 6 gives 6 % 4 + 1 = 3.
    const int number = data[0] % 4 + 1;
    const uint8_t* input = data + 1;
    const int length = static_cast<int>(size - 1);
    zembla::CodecPool& pool = zembla::CodecPool::instance();
    zembla::Codec* codec = pool.acquire(number);
    std::vector<uint8_t> packed(static_cast<size_t>(codec->compressBound(length)));
    int n = codec->compress(input, length, packed.data(), static_cast<int>(packed.size()));
    if (n < 0) {
        std::abort();
    }
    std::vector<uint8_t> back(static_cast<size_t>(length));
    // Empty input packed to zero bytes skips the decoder and counts as 0 back.
    int m = (n == 0 && length == 0) ? 0 : codec->decompress(packed.data(), n, back.data(), length);
    // The codec goes back to the pool before the check, since abort leaves no later chance.
    pool.release(number, codec);
    if (m != length || (length > 0 && std::memcmp(back.data(), input, static_cast<size_t>(length)) != 0)) {
        std::abort();
    }
    return 0;
}
