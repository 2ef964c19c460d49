// Codec 4 decoder on arbitrary bytes.
#include "DecoderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return zembla::fuzz::decodeOnce(4, data, size);
}
