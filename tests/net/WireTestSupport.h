// Building wire messages for the net tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "net/MessageHeader.h"
#include "net/Scrambler.h"

namespace zembla::test {

// The header struct is copied byte-for-byte, so MessageHeader's in-memory layout is the wire
// layout, and the body follows it. The tag is 'Q' 'X', the state is plain, and bodyLength is the
// body size.
inline std::vector<uint8_t> plainMessage(int16_t signal, const std::vector<uint8_t>& body,
                                         uint8_t compression = 0, uint16_t key = 0) {
    MessageHeader header{};
    header.tag[0] = 'Q';
    header.tag[1] = 'X';
    header.signal = signal;
    header.bodyLength = static_cast<int32_t>(body.size());
    header.state = kStatePlain;
    header.compression = compression;
    header.keyIndex = key;
    std::vector<uint8_t> message(sizeof header);
    std::memcpy(message.data(), &header, sizeof header);
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

// Builds the plain message, then scrambles the whole of it in place, header included.
inline std::vector<uint8_t> wireMessage(int16_t signal, const std::vector<uint8_t>& body, uint16_t key,
                                        uint8_t compression = 0) {
    std::vector<uint8_t> message = plainMessage(signal, body, compression, key);
    Scrambler::scramble(message.data(), message.size());
    return message;
}

// memcpy reads a header from any byte position without an unaligned struct access.
inline MessageHeader headerOf(const uint8_t* bytes) {
    MessageHeader header;
    std::memcpy(&header, bytes, sizeof header);
    return header;
}

// Each byte is the low 8 bits of an xorshift state after one 13/17/5 step. The +1 means seed 0
// starts from 1, since a zero state would stay zero.
inline std::vector<uint8_t> pseudoRandomBytes(size_t n, uint32_t seed) {
    std::vector<uint8_t> bytes(n);
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
    return bytes;
}

// Text-like data: words from a small vocabulary, so that it compresses.
inline std::vector<uint8_t> textLikeBytes(size_t n, uint32_t seed) {
    // The vocabulary includes the tag letters "QX " and control bytes, so bodies hold things that
    // look like a tag.
    static const char* words[] = {"zembla ", "picture ", "difference ",  "room ",
                                  "lobby ",  "QX ",      "\x01\x02\x03 "};
    std::vector<uint8_t> random = pseudoRandomBytes(n, seed);
    std::vector<uint8_t> bytes;
    // Whole words are appended until there are at least n bytes, each chosen by random[i % n] % 7.
    // The resize then cuts the last word short to exactly n.
    for (size_t i = 0; bytes.size() < n; ++i) {
        const char* word = words[random[i % n] % 7];
        bytes.insert(bytes.end(), word, word + std::strlen(word));
    }
    bytes.resize(n);
    return bytes;
}

}  // namespace zembla::test
