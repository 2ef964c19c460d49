// Scrambling, the three check-word forms and verification.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "WireTestSupport.h"
#include "net/ScrambleTable.h"
#include "net/Scrambler.h"

using namespace zembla;
using namespace zembla::test;

namespace {

uint32_t seed(unsigned key) {
    // Each helper reads one table entry for the key and masks it; seed and closing are the two
    // terms the check sum adds besides the body and signal.
    return scramble::entry(key, scramble::kOffSeed) & scramble::kMaskSeed;
}
uint32_t closing(unsigned key) {
    return scramble::entry(key, scramble::kOffSum) & scramble::kMaskSeed;
}
uint32_t nib(unsigned key, int offset) {
    return scramble::entry(key, offset) & 0xF;
}

// A body whose plain bytes add up to exactly `sum` (each byte counts 0..255).
std::vector<uint8_t> bodyWithSum(uint32_t sum) {
    // For example, a sum of 600 gives two 0xFF bytes (510) and one byte of 90; a sum of 0 gives an
    // empty body.
    std::vector<uint8_t> body(sum / 255, 0xFF);
    if (sum % 255 != 0) {
        body.push_back(static_cast<uint8_t>(sum % 255));
    }
    return body;
}

struct FormCase {
    uint32_t total;  // seed + body + closing + signal
    uint32_t tagOf(unsigned key) const {
        // Below 65535 is the short form, below 1048575 the medium form with a per-key tag, and
        // anything larger is long.
        if (total < 65535) return scramble::kTagShort;
        if (total < 1048575) return scramble::mediumTag(key);
        return scramble::kTagLong;
    }
};

}  // namespace

TEST(ScrambleTable, MediumTagDiffersFromShortAndLongForEveryKey) {
    for (unsigned key = 0; key < 256; ++key) {
        EXPECT_NE(scramble::mediumTag(key), scramble::kTagShort) << key;
        EXPECT_NE(scramble::mediumTag(key), scramble::kTagLong) << key;
    }
}

// Sums just below and at each boundary, for several keys and signals.
TEST(Scrambler, CheckWordFormFollowsTheSum) {
    const uint32_t totals[] = {65534, 65535, 1048574, 1048575, 1048576};
    const int16_t signals[] = {1, 1525, 32000};
    const uint16_t keys[] = {1, 0x00FF, 0x7A03};
    for (uint32_t total : totals) {
        for (int16_t signal : signals) {
            for (uint16_t key : keys) {
                // Only the low byte of the key index picks table entries: 0x7A03 uses key 3.
                unsigned k = key & 0xFF;
                // The body sum is chosen so that seed, body, closing and signal add up to exactly
                // `total`.
                uint32_t bodySum = total - seed(k) - closing(k) - static_cast<uint32_t>(signal);
                std::vector<uint8_t> wire = wireMessage(signal, bodyWithSum(bodySum), key);
                MessageHeader header = headerOf(wire.data());
                uint32_t expectedValue;
                if (total < 65535) {
                    EXPECT_EQ(Scrambler::formOf(total), Scrambler::Form::Short);
                    // The short form keeps the total in the low 16 bits and fills bits 16 to 27
                    // with three table nibbles. The medium form needs 20 bits, so two nibbles
                    // remain, and the long form is the total alone. The word is then shifted left
                    // four bits with the tag in the low nibble.
                    expectedValue = total | nib(k, scramble::kOffHigh3) << 16 |
                                    nib(k, scramble::kOffHigh2) << 20 | nib(k, scramble::kOffHigh1) << 24;
                } else if (total < 1048575) {
                    EXPECT_EQ(Scrambler::formOf(total), Scrambler::Form::Medium);
                    expectedValue =
                        total | nib(k, scramble::kOffHigh2) << 20 | nib(k, scramble::kOffHigh1) << 24;
                } else {
                    EXPECT_EQ(Scrambler::formOf(total), Scrambler::Form::Long);
                    expectedValue = total;
                }
                EXPECT_EQ(header.checkWord, expectedValue << 4 | FormCase{total}.tagOf(k))
                    << "total " << total << " key " << key;
                EXPECT_TRUE(Scrambler::unscramble(wire.data(), wire.size())) << total;
                EXPECT_EQ(headerOf(wire.data()).signal, signal);
            }
        }
    }
}

TEST(Scrambler, EmptyBodyDependsOnTwoEntriesAndTheSignal) {
    for (unsigned key = 0; key < 256; ++key) {
        std::vector<uint8_t> wire = wireMessage(300, {}, static_cast<uint16_t>(key));
        MessageHeader header = headerOf(wire.data());
        // The body adds nothing, and this sum stays in the short form for all 256 keys.
        uint32_t sum = seed(key) + closing(key) + 300;
        uint32_t value = sum | nib(key, scramble::kOffHigh3) << 16 | nib(key, scramble::kOffHigh2) << 20 |
                         nib(key, scramble::kOffHigh1) << 24;
        ASSERT_EQ(header.checkWord, value << 4 | scramble::kTagShort) << key;
        // The signal field on the wire is the signal plus the seed entry, cut to 16 bits.
        ASSERT_EQ(header.signal, static_cast<int16_t>(300 + scramble::entry(key, scramble::kOffSeed)));
        ASSERT_EQ(header.state, kStateScrambled);
        ASSERT_TRUE(Scrambler::unscramble(wire.data(), wire.size()));
    }
}

TEST(Scrambler, BodyBytesAreAddedThenXored) {
    const unsigned key = 77;
    std::vector<uint8_t> body = {0x00, 0x7F, 0x80, 0xFF};
    std::vector<uint8_t> wire = wireMessage(5, body, key);
    const uint8_t add = static_cast<uint8_t>(scramble::entry(key, scramble::kOffAdd));
    const uint8_t x = static_cast<uint8_t>(scramble::entry(key, scramble::kOffXor));
    for (size_t i = 0; i < body.size(); ++i) {
        // Every byte gets the same add and then the same xor, both modulo 256, so 0xFF + add wraps
        // before the xor.
        EXPECT_EQ(wire[16 + i], static_cast<uint8_t>((body[i] + add) ^ x));
    }
}

TEST(Scrambler, NegativeSignalOverASmallSumStillVerifies) {
    // seed + closing is small, so seed + closing + signal wraps below zero.
    std::vector<uint8_t> wire = wireMessage(-30000, {1, 2, 3}, 9);
    EXPECT_EQ(headerOf(wire.data()).checkWord & 0xF, scramble::kTagLong);
    ASSERT_TRUE(Scrambler::unscramble(wire.data(), wire.size()));
    EXPECT_EQ(headerOf(wire.data()).signal, -30000);
}

TEST(Scrambler, TamperingFailsVerification) {
    const std::vector<uint8_t> body = textLikeBytes(300, 4);
    const std::vector<uint8_t> good = wireMessage(1525, body, 0x0142);
    // Every single-bit change in the body, in either signal byte or in the key index must be
    // refused.
    for (size_t i = 16; i < good.size(); ++i) {
        std::vector<uint8_t> wire = good;
        wire[i] ^= 0x01;
        EXPECT_FALSE(Scrambler::unscramble(wire.data(), wire.size())) << "body byte " << i;
    }
    for (size_t bit = 0; bit < 16; ++bit) {
        std::vector<uint8_t> wire = good;
        wire[offsetof(MessageHeader, signal) + bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(Scrambler::unscramble(wire.data(), wire.size())) << "signal bit " << bit;
    }
    int accepted = 0;
    for (unsigned key = 0; key < 256; ++key) {
        // The message was scrambled with low key byte 0x42, so every other value is tried.
        if (key == 0x42) continue;
        std::vector<uint8_t> wire = good;
        wire[offsetof(MessageHeader, keyIndex)] = static_cast<uint8_t>(key);
        accepted += Scrambler::unscramble(wire.data(), wire.size()) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 0);
    std::vector<uint8_t> wire = good;
    ASSERT_TRUE(Scrambler::unscramble(wire.data(), wire.size()));
    // The untouched copy verifies and gets its original body back.
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 16, wire.end()), body);
}

TEST(Scrambler, UnknownTagAndPlainStateAreRefused) {
    std::vector<uint8_t> wire = wireMessage(10, {1, 2}, 3);
    std::vector<uint8_t> badTag = wire;
    // The low nibble 0xF is used here as a tag the unscrambler must refuse.
    badTag[offsetof(MessageHeader, checkWord)] = (badTag[offsetof(MessageHeader, checkWord)] & 0xF0) | 0xF;
    EXPECT_FALSE(Scrambler::unscramble(badTag.data(), badTag.size()));

    std::vector<uint8_t> plain = plainMessage(10, {1, 2});
    EXPECT_FALSE(Scrambler::unscramble(plain.data(), plain.size()));
    // A refused plain message is left byte for byte unchanged.
    EXPECT_EQ(plain, plainMessage(10, {1, 2}));
    // Scrambling twice changes nothing the second time.
    std::vector<uint8_t> again = wire;
    // Scrambling an already scrambled message returns true and leaves every byte as it was.
    EXPECT_TRUE(Scrambler::scramble(again.data(), again.size()));
    EXPECT_EQ(again, wire);
}
