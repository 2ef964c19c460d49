// ReceivedMessage: one whole message cut from a connection's byte stream,
// handed to the main window's dispatcher by address (as wparam) with window
// message 1524. Valid only during that call.
#pragma once

#include <cstdint>

namespace zembla {

inline constexpr uint32_t kMsgReceived = 1524;

struct ReceivedMessage {
    int32_t slot;      // the connection it came from
    int32_t signal;    // already freed of its disguise
    int32_t length;    // 16 + body length: the bytes taken from the stream
    uint8_t* data;     // a private copy of those bytes, header first; may be changed in place
    int32_t capacity;  // size of data: at least the message's size after decompression
};

}  // namespace zembla
