// The stream cutter and attach on arbitrary bytes, fed in chunks whose sizes
// come from the input. Each delivered message is attached and read to its end.
#include <cstdint>
#include <cstdlib>

#include "net/MessageReader.h"
#include "net/StreamCutter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zembla::StreamCutter cutter;
    cutter.clear();
    const zembla::StreamCutter::Handler handler = [](const zembla::StreamCutter::Message& message) {
        if (message.length < 16 || message.capacity < message.length) {
            std::abort();
        }
        zembla::MessageReader reader;
        if (reader.attach(message.data, message.length, message.capacity)) {
            if (reader.length() > message.capacity) {
                std::abort();
            }
            volatile uint8_t sink = 0;
            while (const uint8_t* p = reader.take(7)) sink = sink ^ p[6];
            while (const uint8_t* p = reader.take(1)) sink = sink ^ p[0];
        }
        return true;
    };
    size_t pos = 0;
    while (pos < size) {
        // One byte of chunk size (1..256 x 97 bytes), then the chunk.
        size_t chunk = (static_cast<size_t>(data[pos]) + 1) * 97;
        ++pos;
        if (chunk > size - pos) chunk = size - pos;
        int taken = cutter.append(data + pos, static_cast<int>(chunk));
        pos += static_cast<size_t>(taken);
        if (cutter.cut(handler) == zembla::StreamCutter::Result::Oversize || (taken == 0 && cutter.full())) {
            return 0;  // the connection would be declared dead
        }
    }
    return 0;
}
