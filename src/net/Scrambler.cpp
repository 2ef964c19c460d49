/*
 * Scrambles a plain message in place for the wire and reverses this on receipt, both keyed by the
 * low 8 bits of the header's key index. scramble adds and XORs table entries into every body byte
 * while summing the plain bytes. It then folds in the seed, the closing value and the signal,
 * stores the 28-bit sum as a tagged check word, disguises the signal and sets state 2. unscramble
 * reveals the signal, restores the bytes, recomputes the sum and tests it against the check word.
 * Only the bodyLength bytes after the header are touched.
 */
#include "net/Scrambler.h"

#include <cstring>

#include "net/MessageHeader.h"
#include "net/ScrambleTable.h"

namespace zembla {

namespace {

constexpr uint32_t kLow28 = 0x0FFFFFFFu;
constexpr uint32_t kShortLimit = 65535;   // sums below use the short form
constexpr uint32_t kLongStart = 1048575;  // sums from here use the long form

// The low four bits of a sign-extended entry, 0 to 15, which fill unused high bits of the check
// value.
uint32_t nibble(unsigned key, int offset) {
    return static_cast<uint32_t>(scramble::entry(key, offset)) & 0xFu;
}

uint32_t seedOf(unsigned key) {
    return static_cast<uint32_t>(scramble::entry(key, scramble::kOffSeed) & scramble::kMaskSeed);
}

uint32_t closingOf(unsigned key) {
    return static_cast<uint32_t>(scramble::entry(key, scramble::kOffSum) & scramble::kMaskSeed);
}

// Body length from the header if it fits in the message, else -1.
int64_t fittingBodyLength(const MessageHeader& header, size_t length) {
    // Compared as size_t only after the sign test, so a negative length never reaches the cast.
    if (length < kHeaderSize || header.bodyLength < 0 ||
        static_cast<size_t>(header.bodyLength) > length - kHeaderSize) {
        return -1;
    }
    return header.bodyLength;
}

}  // namespace

Scrambler::Form Scrambler::formOf(uint32_t sum28) {
    // At the boundaries, 65534 is short, 65535 is medium and 1048575 is long.
    if (sum28 < kShortLimit) {
        return Form::Short;
    }
    return sum28 < kLongStart ? Form::Medium : Form::Long;
}

// Example: a sum of 1000 is short, so bits 16 to 27 take the three nibbles and kTagShort goes
// below. A sum of 70000 is medium, keeping its own bits 16 to 19 and filling bits 20 to 27. A long
// sum uses all 28 bits. In every case value is at most 28 bits wide, so the shift by 4 loses
// nothing.
uint32_t Scrambler::checkWord(uint32_t sum28, unsigned key) {
    using namespace scramble;
    sum28 &= kLow28;
    uint32_t value = sum28;
    uint32_t tag = kTagLong;
    switch (formOf(sum28)) {
        case Form::Short:
            value |=
                nibble(key, kOffHigh3) << 16 | nibble(key, kOffHigh2) << 20 | nibble(key, kOffHigh1) << 24;
            tag = kTagShort;
            break;
        case Form::Medium:
            value |= nibble(key, kOffHigh2) << 20 | nibble(key, kOffHigh1) << 24;
            tag = mediumTag(key);
            break;
        case Form::Long:
            break;
    }
    return value << 4 | tag;
}

uint32_t Scrambler::scrambleBytes(uint8_t* bytes, size_t n, unsigned key) {
    const uint8_t add = static_cast<uint8_t>(scramble::entry(key, scramble::kOffAdd));
    const uint8_t x = static_cast<uint8_t>(scramble::entry(key, scramble::kOffXor));
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = bytes[i];
        // A sign-extended byte masked to 8 bits is its unsigned value, so 0x80 adds 128.
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b)) & scramble::kMaskByte);
        // Adds, then XORs, modulo 256; unscrambleBytes undoes the two steps in reverse order.
        bytes[i] = static_cast<uint8_t>((b + add) ^ x);
    }
    return sum;
}

uint32_t Scrambler::unscrambleBytes(uint8_t* bytes, size_t n, unsigned key) {
    const uint8_t add = static_cast<uint8_t>(scramble::entry(key, scramble::kOffAdd));
    const uint8_t x = static_cast<uint8_t>(scramble::entry(key, scramble::kOffXor));
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = static_cast<uint8_t>((bytes[i] ^ x) - add);
        bytes[i] = b;
        // The sum is taken over the restored plain bytes, the same values scramble summed.
        sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b)) & scramble::kMaskByte);
    }
    return sum;
}

int16_t Scrambler::disguiseSignal(int16_t signal, unsigned key) {
    // Adds the offSeed entry modulo 2^16; revealSignal subtracts the same entry.
    return static_cast<int16_t>(static_cast<uint16_t>(signal + scramble::entry(key, scramble::kOffSeed)));
}

int16_t Scrambler::revealSignal(int16_t wireSignal, unsigned key) {
    return static_cast<int16_t>(static_cast<uint16_t>(wireSignal - scramble::entry(key, scramble::kOffSeed)));
}

bool Scrambler::scramble(uint8_t* message, size_t length) {
    if (message == nullptr || length < kHeaderSize) {
        return false;
    }
    MessageHeader header;
    std::memcpy(&header, message, sizeof header);
    // A message already in state 2 is returned unchanged, so calling twice does not scramble
    // twice.
    if (header.state == kStateScrambled) {
        return true;
    }
    int64_t bodyLength = fittingBodyLength(header, length);
    if (bodyLength < 0) {
        return false;
    }
    const unsigned key = header.keyIndex & 0xFFu;
    uint32_t sum = seedOf(key);
    sum += scrambleBytes(message + kHeaderSize, static_cast<size_t>(bodyLength), key);
    sum += closingOf(key);
    // The signal is summed as a sign-extended 32-bit value; any wrap is absorbed by the 28-bit
    // mask below.
    sum += static_cast<uint32_t>(static_cast<int32_t>(header.signal));
    header.checkWord = checkWord(sum & kLow28, key);
    header.signal = disguiseSignal(header.signal, key);
    header.state = kStateScrambled;
    std::memcpy(message, &header, sizeof header);
    return true;
}

bool Scrambler::unscramble(uint8_t* message, size_t length) {
    if (message == nullptr || length < kHeaderSize) {
        return false;
    }
    MessageHeader header;
    std::memcpy(&header, message, sizeof header);
    int64_t bodyLength = fittingBodyLength(header, length);
    if (header.state != kStateScrambled || bodyLength < 0) {
        return false;
    }
    const unsigned key = header.keyIndex & 0xFFu;
    header.signal = revealSignal(header.signal, key);
    uint32_t sum = seedOf(key);
    sum += unscrambleBytes(message + kHeaderSize, static_cast<size_t>(bodyLength), key);
    // The header is written back at once: the body is already plain, so a
    // failed check leaves a message that is dropped, not half-read.
    std::memcpy(message, &header, sizeof header);

    uint32_t tag = header.checkWord & 0xFu;
    uint32_t value = header.checkWord >> 4;
    // The tag decides how many low bits hold the sum (16, 20 or all 28), dropping the filler
    // nibbles; an unknown tag fails.
    if (tag == scramble::kTagShort) {
        value &= 0xFFFFu;
    } else if (tag == scramble::mediumTag(key)) {
        value &= 0xFFFFFu;
    } else if (tag != scramble::kTagLong) {
        return false;
    }
    // expected is the sender's sum without its signal term, so value minus expected must leave
    // exactly the signal.
    uint32_t expected = (sum + closingOf(key)) & kLow28;
    // Compared modulo 2^28, the width the sender kept: a negative signal over
    // a small sum wraps on the sending side and must still verify.
    uint32_t signal = static_cast<uint32_t>(static_cast<int32_t>(header.signal));
    if (((value - expected) & kLow28) != (signal & kLow28)) {
        return false;
    }
    // State goes back to 1 only after the check passes; on failure the message stays in state 2
    // with a plain body.
    header.state = kStatePlain;
    std::memcpy(message, &header, sizeof header);
    return true;
}

}  // namespace zembla
