// MessageWriter: a message being built in a block of the build pool.
#pragma once

#include <cstdint>

#include "net/CMsgBuffer.h"
#include "net/MessageHeader.h"

namespace zembla {

class MessageWriter {
  public:
    MessageWriter() = default;
    ~MessageWriter() { release(); }
    MessageWriter(const MessageWriter&) = delete;
    MessageWriter& operator=(const MessageWriter&) = delete;

    // Takes a build-pool entry and writes a plain header (tag, signal, body
    // length 0, state 1, compression 0). False when all 20 entries are in use.
    bool start(int16_t signal);
    // Appends n bytes; returns the copy inside the message, or nullptr (nothing
    // written) when n <= 0, bytes is null or no message was started. A message
    // that outgrows its block (16,000 bytes at first) moves to a larger one,
    // which leaves pointers returned earlier pointing at the old block.
    uint8_t* append(const void* bytes, int n);
    // 16 + body length, or 0 when no entry is held.
    int length() const;
    const uint8_t* data() const;
    uint8_t* data();
    void release();

  private:
    CMsgBuffer::Entry* entry_ = nullptr;
    int length_ = 0;
};

}  // namespace zembla
