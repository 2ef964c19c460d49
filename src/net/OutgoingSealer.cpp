/*
 * Produces the wire copy of a plain message. seal validates the header's body length, copies the
 * message into a send-pool block, stamps the next counter value as the key index and scrambles the
 * copy. The resulting Sealed owns that block until reset, move-assignment or destruction hands it
 * back to the send pool.
 */
#include "net/OutgoingSealer.h"

#include <cstring>
#include <utility>

#include "net/MessageHeader.h"
#include "net/Scrambler.h"

namespace zembla {

OutgoingSealer::Sealed::Sealed(Sealed&& other) noexcept
    : entry_(std::exchange(other.entry_, nullptr)), length_(std::exchange(other.length_, 0)) {}

OutgoingSealer::Sealed& OutgoingSealer::Sealed::operator=(Sealed&& other) noexcept {
    if (this != &other) {
        // The block this object already owns goes back to the pool before the other object's block
        // is taken over.
        reset();
        entry_ = std::exchange(other.entry_, nullptr);
        length_ = std::exchange(other.length_, 0);
    }
    return *this;
}

void OutgoingSealer::Sealed::reset() {
    if (entry_ != nullptr) {
        CMsgBuffer::sendPool().release(entry_);
        entry_ = nullptr;
    }
    length_ = 0;
}

OutgoingSealer::Sealed OutgoingSealer::seal(const uint8_t* message, int length) {
    Sealed sealed;
    if (message == nullptr || length < static_cast<int>(kHeaderSize)) {
        return sealed;
    }
    int32_t bodyLength;
    std::memcpy(&bodyLength, message + offsetof(MessageHeader, bodyLength), sizeof bodyLength);
    if (bodyLength < 0 || bodyLength > length - static_cast<int>(kHeaderSize)) {
        return sealed;
    }
    CMsgBuffer& pool = CMsgBuffer::sendPool();
    CMsgBuffer::Entry* entry = pool.get();
    uint8_t* copy = pool.ensure(entry, static_cast<size_t>(length));
    if (copy == nullptr) {
        pool.release(entry);
        return sealed;
    }
    std::memcpy(copy, message, static_cast<size_t>(length));
    // Incremented only once a block is in hand, so an empty result leaves the counter unchanged;
    // only the low 8 bits reach Scrambler, so 257 selects the same table entries as 1.
    uint16_t key = ++counter_;
    std::memcpy(copy + offsetof(MessageHeader, keyIndex), &key, sizeof key);
    Scrambler::scramble(copy, static_cast<size_t>(length));
    sealed.entry_ = entry;
    sealed.length_ = length;
    return sealed;
}

}  // namespace zembla
