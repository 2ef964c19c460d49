// The music decoder on any bytes: open, read a little, rewind, read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sound/OggDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zembla::OggDecoder d;
    if (!d.openMemory({data, size})) return 0;
    if (d.channels() < 1 || d.channels() > 2 || d.rate() < 1) std::abort();
    std::vector<int16_t> block(4096 * 2);
    for (int i = 0; i < 16 && d.read(block.data(), 4096) > 0; ++i) {
    }
    if (d.rewind()) d.read(block.data(), 4096);
    return 0;
}
