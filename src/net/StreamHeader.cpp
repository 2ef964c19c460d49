/*
 * Reads a header in place from the receive buffer and works out how large a delivery buffer its
 * message needs. read() rejects anything but a "QX" tag in state 2, leaving signal and length at
 * 0; deliverySize() peeks at the first body bytes of a compressed message for its announced
 * decoded size.
 */
#include "net/StreamHeader.h"

#include <algorithm>
#include <cstring>

#include "net/MessageHeader.h"
#include "net/Scrambler.h"

namespace zembla {

StreamHeader StreamHeader::read(const uint8_t* bytes) {
    MessageHeader header;
    // Copying into a MessageHeader avoids reading the buffer through an unaligned pointer.
    std::memcpy(&header, bytes, sizeof header);
    StreamHeader result;
    if (header.tag[0] != 'Q' || header.tag[1] != 'X' || header.state != kStateScrambled) {
        return result;
    }
    result.accepted = true;
    // Only the low 8 bits of the key index select the table entries.
    result.signal = Scrambler::revealSignal(header.signal, header.keyIndex & 0xFFu);
    result.bodyLength = header.bodyLength;
    result.compression = header.compression;
    return result;
}

int64_t StreamHeader::deliverySize(const uint8_t* message) const {
    // A negative body length counts as 0.
    const int64_t wireLength = static_cast<int64_t>(kHeaderSize) + std::max(bodyLength, 0);
    if (!accepted || compression < 7 || bodyLength < 4) {
        return wireLength;
    }
    MessageHeader header;
    std::memcpy(&header, message, sizeof header);
    uint8_t first[4];
    // The first 4 body bytes are unscrambled in a copy, so the buffer itself stays as it arrived.
    std::memcpy(first, message + kHeaderSize, sizeof first);
    Scrambler::unscrambleBytes(first, sizeof first, header.keyIndex & 0xFFu);
    uint32_t announced;
    std::memcpy(&announced, first, sizeof announced);
    if (announced >= static_cast<uint32_t>(kMaxDecompressed)) {
        return wireLength;
    }
    // For example an announced 5,000 with a wire length of 1,016 gives 5,016.
    return std::max<int64_t>(wireLength, static_cast<int64_t>(announced) + static_cast<int64_t>(kHeaderSize));
}

}  // namespace zembla
