// MessageReader: reads a received message in place.
#pragma once

#include <cstdint>

#include "net/MessageHeader.h"

namespace zembla {

class MessageReader {
public:
    // The message is a delivered copy (header first) of `length` bytes in a
    // buffer of `capacity` bytes (the delivery size: large enough for the body
    // after decompression). State 2: unscramble and verify (false on failure),
    // then decompress when compression > 7. State 1: read as it is.
    bool attach(uint8_t* message, int length, int capacity);
    // The next n bytes in place, advancing the read position; nullptr when
    // n <= 0 or fewer than n bytes remain (the position does not move).
    const uint8_t* take(int n);
    int remaining() const { return length_ - pos_; }
    int length() const { return length_; }
    int16_t signal() const;
    const uint8_t* data() const { return msg_; }

private:
    uint8_t* msg_ = nullptr;
    int length_ = 0;
    int pos_ = 0;
};

}  // namespace zembla
