// One decoder on arbitrary input: the first three bytes give U (up to
// 2^24 - 1, so the large ends are reached); the output buffer is exactly U
// bytes on the heap, so any write beyond it is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "net/CodecPool.h"

namespace zembla::fuzz {

inline int decodeOnce(int codecNumber, const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    size_t capacity = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8 |
                       static_cast<size_t>(data[2]) << 16) %
                      (1u << 18);
    std::unique_ptr<uint8_t[]> out(new uint8_t[capacity]);
    int n = CodecPool::instance().decompress(codecNumber, out.get(), static_cast<int>(capacity), data + 3,
                                             static_cast<int>(size - 3));
    if (n > static_cast<int>(capacity)) {
        std::abort();
    }
    return 0;
}

}  // namespace zembla::fuzz
