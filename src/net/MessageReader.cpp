/*
 * Validates a received message in place and, for scrambled ones, turns it back into a plain
 * message. attach checks the sizes and calls Scrambler::unscramble. When the compression byte is
 * above 7 it then hands off to decompress, which decodes the body through the codec pool into a
 * build-pool block and copies the result back over the body. After that, take walks the body from
 * offset 16 and signal reads the header's signal field. Any refusal clears the reader, so data()
 * returns null and take returns nullptr.
 */
#include "net/MessageReader.h"

#include <cstring>

#include "net/CMsgBuffer.h"
#include "net/CodecPool.h"
#include "net/Scrambler.h"

namespace zembla {

// Clears every field so a refused message cannot be read, records the reason, and returns false so
// callers can return its result directly.
bool MessageReader::refuse(Error error) {
    msg_ = nullptr;
    length_ = 0;
    capacity_ = 0;
    pos_ = 0;
    error_ = error;
    return false;
}

bool MessageReader::attach(uint8_t* message, int length, int capacity) {
    // Resets whatever a previous message left; error() stays None unless a check below fails.
    refuse(Error::None);
    if (message == nullptr || length < static_cast<int>(kHeaderSize) || capacity < length) {
        return refuse(Error::Length);
    }
    // This copy is taken before unscrambling, which rewrites only signal, state and the body
    // bytes, so bodyLength and compression in it stay valid afterwards.
    MessageHeader header;
    std::memcpy(&header, message, sizeof header);
    msg_ = message;
    length_ = length;
    capacity_ = capacity;
    pos_ = static_cast<int>(kHeaderSize);
    // Any state other than 2 is accepted with only the size checks above.
    if (header.state != kStateScrambled) {
        return true;
    }
    // Checked here as well as inside unscramble, so a bad body length is reported as Length rather
    // than Check.
    if (header.bodyLength < 0 || header.bodyLength > length - static_cast<int>(kHeaderSize)) {
        return refuse(Error::Length);
    }
    if (!Scrambler::unscramble(message, static_cast<size_t>(length))) {
        return refuse(Error::Check);
    }
    if (header.compression > 7) {
        return decompress(header);
    }
    return true;
}

// The body is u32 U, then the compressed bytes. The decoded body replaces the
// compressed one from offset 16 on; the header keeps the wire body length.
bool MessageReader::decompress(const MessageHeader& header) {
    // Example: compression 30 selects codec 3, while 8 or 9 is used as it stands.
    int codec = header.compression < 10 ? header.compression : header.compression / 10;
    if (!CodecPool::isCodec(codec)) {
        return refuse(Error::Codec);
    }
    if (header.bodyLength < 4) {
        return refuse(Error::Corrupt);
    }
    uint32_t announced;
    std::memcpy(&announced, msg_ + kHeaderSize, sizeof announced);
    // U is the first four body bytes; returning true keeps the message attached with the
    // compressed body, U prefix included, as its body.
    if (announced >= static_cast<uint32_t>(kMaxDecompressed)) {
        return true;  // too large to use: the body stays as sent
    }
    CMsgBuffer& pool = CMsgBuffer::buildPool();
    CMsgBuffer::Entry* entry = pool.get();
    uint8_t* block = pool.ensure(entry, announced + kHeaderSize);
    if (block == nullptr) {
        pool.release(entry);
        return refuse(Error::Pool);
    }
    int decoded = CodecPool::instance().decompress(codec, block, static_cast<int>(announced),
                                                   msg_ + kHeaderSize + 4, header.bodyLength - 4);
    // The decoded bytes are copied over the message from offset 16, so they must fit the caller's
    // capacity and not just U.
    if (decoded < 0 || decoded > capacity_ - static_cast<int>(kHeaderSize)) {
        pool.release(entry);
        return refuse(decoded < 0 ? Error::Corrupt : Error::Capacity);
    }
    std::memcpy(msg_ + kHeaderSize, block, static_cast<size_t>(decoded));
    pool.release(entry);
    length_ = static_cast<int>(kHeaderSize) + decoded;
    return true;
}

const uint8_t* MessageReader::take(int n) {
    // Written as n > length_ - pos_ so that pos_ + n cannot overflow; the position moves only on
    // success.
    if (msg_ == nullptr || n <= 0 || n > length_ - pos_) {
        return nullptr;
    }
    const uint8_t* at = msg_ + pos_;
    pos_ += n;
    return at;
}

int16_t MessageReader::signal() const {
    if (msg_ == nullptr) {
        return 0;
    }
    int16_t signal;
    // Read from the message bytes, so after attach this is the revealed signal of a scrambled
    // message; memcpy allows the unaligned offset.
    std::memcpy(&signal, msg_ + offsetof(MessageHeader, signal), sizeof signal);
    return signal;
}

const char* MessageReader::errorWord(Error error) {
    switch (error) {
        case Error::None:
            return "none";
        case Error::Length:
            return "length";
        case Error::Check:
            return "check";
        case Error::Codec:
            return "codec";
        case Error::Corrupt:
            return "corrupt";
        case Error::Pool:
            return "pool";
        case Error::Capacity:
            return "capacity";
    }
    // Reached only for a value outside the listed enumerators.
    return "unknown";
}

}  // namespace zembla
