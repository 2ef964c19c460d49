// The WAV reader on any bytes: it must return a result, never read outside
// the input or keep a frame count its samples do not hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zembla::WaveData w;
    if (zembla::parseWave({data, size}, w) == zembla::WaveError::None) {
        if (w.channels < 1 || w.channels > 2 || w.samples.empty() ||
            w.samples.size() % size_t(w.channels) != 0)
            std::abort();
    }
    return 0;
}
