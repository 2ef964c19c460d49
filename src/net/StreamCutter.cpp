/*
 * Cuts one connection's receive buffer into whole messages. Bytes come in through commit() or
 * append(); cut() aligns on a "QX" tag, reads the header with StreamHeader, copies the whole wire
 * message into the delivery buffer of the current nesting level, drops it from the receive buffer
 * and calls the handler. depth_ counts the cuts now inside a handler, so a handler that cuts again
 * writes into the next level's buffer and leaves the outer message untouched.
 */
#include "net/StreamCutter.h"

#include <algorithm>
#include <cstring>

#include "net/MessageHeader.h"
#include "net/StreamHeader.h"

namespace zembla {

namespace {
// Kept as int so sums and differences with fill_ stay signed.
constexpr int kHeader = static_cast<int>(kHeaderSize);
// The largest delivery: a wire message filling the buffer, or the largest
// decoded body that is used (102,384 bytes) behind its header.
constexpr int kDeliverySize = std::max(StreamCutter::kBufferSize, kMaxDecompressed - 1 + kHeader);
}  // namespace

// Level 0's buffer exists from the start; deeper levels are added by cut() when first reached.
StreamCutter::StreamCutter() : buffer_(new uint8_t[kBufferSize]) {
    deliveries_.push_back(std::make_unique<uint8_t[]>(kDeliverySize));
}

void StreamCutter::commit(int n) {
    // Negative n commits nothing and more than room() is cut to room(), so fill_ stays within
    // 0..kBufferSize.
    fill_ += std::clamp(n, 0, room());
}

int StreamCutter::append(const uint8_t* bytes, int n) {
    int taken = std::clamp(n, 0, room());
    if (taken > 0) {
        std::memcpy(space(), bytes, static_cast<size_t>(taken));
        fill_ += taken;
    }
    return taken;
}

void StreamCutter::consume(int n) {
    // The ranges overlap, hence memmove; callers keep n within 0..fill_.
    std::memmove(buffer_.get(), buffer_.get() + n, static_cast<size_t>(fill_ - n));
    fill_ -= n;
}

bool StreamCutter::alignOnTag() {
    if (fill_ < kHeader) {
        return false;
    }
    const uint8_t* bytes = buffer_.get();
    // The scan stops at fill_ - 16, so a tag it finds always has a whole header behind it.
    for (int p = 0; p <= fill_ - kHeader; ++p) {
        if (bytes[p] == 'Q' && bytes[p + 1] == 'X') {
            if (p > 0) {
                consume(p);
            }
            return true;
        }
    }
    // Tags starting in the last 16 bytes were not scanned, so those bytes are kept; with fill_ 40,
    // 24 bytes go.
    consume(fill_ - kHeader);
    return false;
}

StreamCutter::Result StreamCutter::cut(const Handler& handler) {
    // Past kMaxDepth nothing is cut and the bytes stay buffered.
    if (depth_ >= kMaxDepth) {
        return Result::Waiting;
    }
    if (static_cast<size_t>(depth_) == deliveries_.size()) {
        deliveries_.push_back(std::make_unique<uint8_t[]>(kDeliverySize));
    }
    uint8_t* delivery = deliveries_[static_cast<size_t>(depth_)].get();
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    };
    while (fill_ > 0) {
        if (!alignOnTag()) {
            return Result::Waiting;
        }
        StreamHeader header = StreamHeader::read(buffer_.get());
        // A body over 24,984 bytes could never fit beside its header in the 25,000-byte buffer. A
        // header that is not accepted reads as body length 0 and so passes as a 16-byte piece.
        if (header.bodyLength < 0 || header.bodyLength > kBufferSize - kHeader) {
            return Result::Oversize;
        }
        const int n = header.bodyLength + kHeader;
        if (fill_ < n) {
            return Result::Waiting;
        }
        // Worked out before consume(), because deliverySize() reads the body from the receive
        // buffer.
        const int capacity = static_cast<int>(header.deliverySize(buffer_.get()));
        std::memcpy(delivery, buffer_.get(), static_cast<size_t>(n));
        consume(n);
        // Raises depth_ for the handler call; the destructor lowers it at the end of each pass,
        // also when Stopped is returned.
        const Level level(depth_);
        if (!handler(Message{header.signal, n, delivery, capacity})) {
            return Result::Stopped;
        }
    }
    return Result::Waiting;
}

}  // namespace zembla
