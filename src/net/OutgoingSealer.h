// OutgoingSealer: what a connection does to every message it sends. The
// built plain message is copied into a send-pool block, given the next value
// of the connection's send counter as its key index and scrambled there; the
// caller's message is not changed.
//
// The counter is a u16 that starts at 0 on every connect and is incremented
// before each message, so the first message carries 1; it wraps after 65,535.
#pragma once

#include <cstdint>

#include "net/CMsgBuffer.h"

namespace zembla {

class OutgoingSealer {
  public:
    // The scrambled copy; gives its send-pool block back when it goes.
    class Sealed {
      public:
        Sealed() = default;
        ~Sealed() { reset(); }
        Sealed(Sealed&& other) noexcept;
        Sealed& operator=(Sealed&& other) noexcept;
        Sealed(const Sealed&) = delete;
        Sealed& operator=(const Sealed&) = delete;

        explicit operator bool() const { return entry_ != nullptr; }
        const uint8_t* data() const { return entry_ != nullptr ? entry_->block.get() : nullptr; }
        int length() const { return length_; }
        void reset();

      private:
        friend class OutgoingSealer;
        CMsgBuffer::Entry* entry_ = nullptr;
        int length_ = 0;
    };

    // Empty when the message is shorter than a header or its body length does
    // not fit in `length`, or when the send pool has no free block; the
    // counter then does not move.
    Sealed seal(const uint8_t* message, int length);
    // A new connection starts counting again.
    void restart() { counter_ = 0; }
    uint16_t counter() const { return counter_; }

  private:
    uint16_t counter_ = 0;
};

}  // namespace zembla
