// StreamCutter: the receive buffer of one connection and the cutting of its
// byte stream into whole messages.
//
// The socket layer reads into space()/room() and calls commit(), or hands
// bytes to append(); then cut() delivers every whole message through the
// handler. Bytes before a "QX" tag are dropped; a stream without a tag keeps
// only its last 16 bytes. A header that is not a scrambled "QX" header is
// delivered as a 16-byte piece with signal 0.
//
// Delivery buffers are reused: a message is valid only during its handler
// call, and the handler may change it in place (MessageReader::attach does).
// A handler may cut again (a modal loop inside it reads the connection once
// more): each nesting level delivers into a buffer of its own, made the first
// time that level is reached, so the message being handled further out stays
// as it was. At most kMaxDepth levels nest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zembla {

class StreamCutter {
  public:
    static constexpr int kBufferSize = 25000;
    static constexpr int kMaxDepth = 4;

    struct Message {
        int32_t signal;  // disguise removed
        int length;      // 16 + body length: the bytes taken from the stream
        uint8_t* data;   // a copy of those bytes, header first
        int capacity;    // at least the size after decompression
    };
    // Returns false to stop cutting (the connection was closed or replaced).
    using Handler = std::function<bool(const Message&)>;

    enum class Result {
        Waiting,   // everything whole was delivered; the rest waits for more bytes
        Stopped,   // the handler asked to stop
        Oversize,  // a header announces a body that can never fit: the connection is dead
    };

    StreamCutter();

    uint8_t* space() { return buffer_.get() + fill_; }
    int room() const { return kBufferSize - fill_; }
    bool full() const { return fill_ == kBufferSize; }
    int fill() const { return fill_; }
    const uint8_t* buffered() const { return buffer_.get(); }
    void commit(int n);
    // Copies as many of the n bytes as there is room for; returns that count.
    // Fewer than n (with n > 0) means the buffer is full.
    int append(const uint8_t* bytes, int n);
    Result cut(const Handler& handler);
    // How many cuts are delivering now (inside a handler: at least 1).
    int depth() const { return depth_; }
    // Whether a handler may cut once more.
    bool canNest() const { return depth_ < kMaxDepth; }
    void clear() { fill_ = 0; }

  private:
    // Drops bytes before the tag; false when there is nothing to cut yet.
    bool alignOnTag();
    void consume(int n);

    std::unique_ptr<uint8_t[]> buffer_;
    int fill_ = 0;
    std::vector<std::unique_ptr<uint8_t[]>> deliveries_;  // one per nesting level
    int depth_ = 0;
};

}  // namespace zembla
