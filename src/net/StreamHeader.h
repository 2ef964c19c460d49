// Reading a header at the front of the receive buffer, in place and without
// changing it, before the whole message has arrived.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zembla {

struct StreamHeader {
    bool accepted = false;   // tag "QX" and state 2
    int32_t signal = 0;      // the signal with its disguise removed; 0 when not accepted
    int32_t bodyLength = 0;  // as on the wire (may be negative); 0 when not accepted
    uint8_t compression = 0;

    // Reads the 16 bytes at `bytes`. A header that is not accepted gives
    // signal 0 and body length 0.
    static StreamHeader read(const uint8_t* bytes);

    // The buffer size a message needs for delivery: for a compressed message
    // (compression 7 or more) room for the announced decoded body, else the
    // wire length. `message` holds the whole wire message (16 + bodyLength
    // bytes). Announced sizes of 102,385 or more are not used on arrival, so
    // they ask for no more than the wire length.
    int64_t deliverySize(const uint8_t* message) const;
};

}  // namespace zembla
