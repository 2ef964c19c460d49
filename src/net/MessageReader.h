// MessageReader: reads a received message in place.
#pragma once

#include <cstdint>

#include "net/MessageHeader.h"

namespace zembla {

class MessageReader {
  public:
    // Why the last attach refused the message.
    enum class Error {
        None,
        Length,    // shorter than a header, capacity below length, or a body length that does not fit
        Check,     // unscrambling: wrong state for the stream, or the check word does not match
        Codec,     // compressed with a codec number other than 1..4
        Corrupt,   // the codec could not decode the body, or it decodes to more than announced
        Pool,      // no build-pool entry was free for decompression
        Capacity,  // the decoded body does not fit in the message's buffer
    };

    // The message is a delivered copy (header first) of `length` bytes in a
    // buffer of `capacity` bytes (the delivery size: large enough for the body
    // after decompression). State 2: unscramble and verify (false on failure),
    // then decompress when compression > 7. Any other state: read as it is.
    // A body that decodes to 102,385 bytes or more is left as sent.
    bool attach(uint8_t* message, int length, int capacity);
    // The next n bytes in place, advancing the read position; nullptr when
    // n <= 0 or fewer than n bytes remain (the position does not move).
    const uint8_t* take(int n);
    int remaining() const { return length_ - pos_; }
    // 16 + the body length (after decompression), or 0 when nothing is attached.
    int length() const { return length_; }
    int16_t signal() const;
    const uint8_t* data() const { return msg_; }
    Error error() const { return error_; }
    static const char* errorWord(Error error);

  private:
    bool refuse(Error error);
    bool decompress(const MessageHeader& header);

    uint8_t* msg_ = nullptr;
    int length_ = 0;
    int capacity_ = 0;
    int pos_ = 0;
    Error error_ = Error::None;
};

}  // namespace zembla
