/*
 * Builds an outgoing message in a build-pool block. start takes an entry and writes a plain
 * header, append copies body bytes after whatever is already there and rewrites the header's body
 * length each time, and release returns the entry. length and data report the message only while
 * an entry is held.
 */
#include "net/MessageWriter.h"

#include <cstring>
#include <limits>

namespace zembla {

bool MessageWriter::start(int16_t signal) {
    // Drops any message still held, so start can be called again on the same writer.
    release();
    CMsgBuffer::Entry* entry = CMsgBuffer::buildPool().get();
    if (entry == nullptr) {
        return false;
    }
    uint8_t* block = CMsgBuffer::buildPool().ensure(entry, kHeaderSize);
    if (block == nullptr) {
        CMsgBuffer::buildPool().release(entry);
        return false;
    }
    entry_ = entry;
    // Key index and check word stay as they are: sending sets them.
    MessageHeader header;
    std::memcpy(&header, block, sizeof header);
    header.tag[0] = 'Q';
    header.tag[1] = 'X';
    header.signal = signal;
    header.bodyLength = 0;
    header.state = kStatePlain;
    header.compression = 0;
    std::memcpy(block, &header, sizeof header);
    length_ = static_cast<int>(kHeaderSize);
    return true;
}

uint8_t* MessageWriter::append(const void* bytes, int n) {
    // The limit keeps length_ + n within int32, the type of the header's body length.
    if (entry_ == nullptr || bytes == nullptr || n <= 0 ||
        n > std::numeric_limits<int32_t>::max() - length_) {
        return nullptr;
    }
    int total = length_ + n;
    // ensure may move the block, so its address is fetched on every append instead of being kept.
    uint8_t* block = CMsgBuffer::buildPool().ensure(entry_, static_cast<size_t>(total));
    if (block == nullptr) {
        return nullptr;
    }
    uint8_t* at = block + length_;
    std::memcpy(at, bytes, static_cast<size_t>(n));
    length_ = total;
    int32_t bodyLength = total - static_cast<int32_t>(kHeaderSize);
    // The header stays current after each append; on any failure above, neither it nor length_
    // changes.
    std::memcpy(block + offsetof(MessageHeader, bodyLength), &bodyLength, sizeof bodyLength);
    return at;
}

int MessageWriter::length() const {
    return entry_ != nullptr ? length_ : 0;
}

const uint8_t* MessageWriter::data() const {
    return entry_ != nullptr ? entry_->block.get() : nullptr;
}

uint8_t* MessageWriter::data() {
    return entry_ != nullptr ? entry_->block.get() : nullptr;
}

void MessageWriter::release() {
    if (entry_ != nullptr) {
        CMsgBuffer::buildPool().release(entry_);
        entry_ = nullptr;
    }
    length_ = 0;
}

}  // namespace zembla
