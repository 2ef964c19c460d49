// The four codecs and their pool.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <lzo/lzo1x.h>
#include <zlib.h>

#include "WireTestSupport.h"
#include "net/CodecPool.h"
#include "net/LzwCodec.h"
#include "net/QlzoCodec.h"
#include "net/QlzoFormat.h"

using namespace zembla;
using namespace zembla::test;

namespace {

// Packs 12-bit codes most-significant bit first, whole bytes only.
std::vector<uint8_t> packCodes(const std::vector<int>& codes) {
    // Codes enter acc 12 bits at a time and leave 8 bits at a time from the top. For {0x41, end,
    // 0}: 0x41 yields byte 0x04 and keeps 4 bits, the end code then completes two more bytes, and
    // the trailing 0 yields one byte and drops its last 4 bits. The tests' closing 0 therefore
    // adds zero padding after the end code.
    std::vector<uint8_t> out;
    uint64_t acc = 0;
    int bits = 0;
    for (int code : codes) {
        // acc is never masked; its high bits shift out, and only the low `bits` bits (fewer than 8
        // after each loop) are still pending.
        acc = acc << 12 | static_cast<uint64_t>(code);
        bits += 12;
        while (bits >= 8) {
            out.push_back(static_cast<uint8_t>(acc >> (bits - 8)));
            bits -= 8;
        }
    }
    return out;
}

std::vector<uint8_t> compressWith(int number, const std::vector<uint8_t>& input) {
    std::unique_ptr<Codec> codec = CodecPool::create(number);
    // The buffer is sized by the codec's own compressBound for the input length.
    std::vector<uint8_t> out(static_cast<size_t>(codec->compressBound(static_cast<int>(input.size()))));
    int n = codec->compress(input.data(), static_cast<int>(input.size()), out.data(),
                            static_cast<int>(out.size()));
    EXPECT_GE(n, 0);
    // A negative result is reported by EXPECT_GE and clamped to 0, so the resize stays valid.
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

// Decodes into a buffer of exactly `capacity` bytes; the result and the bytes.
std::pair<int, std::vector<uint8_t>> decompressWith(int number, const std::vector<uint8_t>& input,
                                                    int capacity) {
    std::unique_ptr<Codec> codec = CodecPool::create(number);
    // The buffer is exactly `capacity` bytes, so a codec that would write more must fail rather
    // than overrun; the capacity test relies on this.
    std::vector<uint8_t> out(static_cast<size_t>(capacity));
    int n = codec->decompress(input.data(), static_cast<int>(input.size()), out.data(), capacity);
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return {n, out};
}

std::vector<std::vector<uint8_t>> sampleInputs() {
    std::vector<std::vector<uint8_t>> inputs = {
        {},
        {0x41},
        {1, 2},
        {1, 2, 3, 4},
        {9, 9, 9, 9, 9},
        std::vector<uint8_t>(7, 0x55),
        std::vector<uint8_t>(20000, 0),
        pseudoRandomBytes(5000, 1),
        textLikeBytes(30000, 2),
        textLikeBytes(102384, 3),
    };
    // Long runs mixed with random stretches.
    std::vector<uint8_t> mixed = pseudoRandomBytes(3000, 5);
    // 9000 bytes of 0xEE go in after the first 1000 random bytes, giving 12000 bytes in all.
    mixed.insert(mixed.begin() + 1000, 9000, 0xEE);
    inputs.push_back(mixed);
    return inputs;
}

// QLZO block builder for hand-made streams.
struct QlzoBlock {
    // The 32-byte header holds the stream length at 0, the decoded size at 4 and the mode at 8.
    // Since the header fills offset 0, wordAt == 0 can only mean no control word is open yet.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(32, 0);
    size_t wordAt = 0;
    int used = 0;
    uint32_t word = 0;

    explicit QlzoBlock(uint32_t decodedSize, uint32_t mode = qlzo::kModeCompressed) {
        std::memcpy(bytes.data() + 4, &decodedSize, 4);
        std::memcpy(bytes.data() + 8, &mode, 4);
        // Reserves the first control word directly after the header.
        newWord();
    }
    void newWord() {
        // The word now closing is written into its reserved slot before a new slot is added after
        // the bytes written so far. Each word thus comes before the literal and token bytes its
        // flags describe.
        flushWord();
        wordAt = bytes.size();
        bytes.resize(bytes.size() + 4);
        used = 0;
        word = 0;
    }
    void flushWord() {
        if (wordAt != 0) {
            // After 3 used flags the marker is bit 3 (value 8); a full word with 31 flags gets its
            // marker at bit 31.
            uint32_t w = word | 1u << used;  // marker just above the bits used
            std::memcpy(bytes.data() + wordAt, &w, 4);
        }
    }
    void bit(bool match) {
        // At most 31 flags go in one word, leaving bit 31 for the marker.
        if (used == 31) newWord();
        word |= (match ? 1u : 0u) << used;
        ++used;
    }
    void literals(std::initializer_list<uint8_t> values) {
        for (uint8_t v : values) {
            bit(false);
            bytes.push_back(v);
        }
    }
    void token(uint32_t f, int n) {
        bit(true);
        // The token's n low bytes of f, least significant first.
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(f >> (8 * i)));
    }
    std::vector<uint8_t> finish() {
        flushWord();
        uint32_t size = static_cast<uint32_t>(bytes.size());
        // The total stream length, header included, goes into the first four bytes in host order.
        std::memcpy(bytes.data(), &size, 4);
        return bytes;
    }
};

}  // namespace

TEST(CodecPool, StartsWithTwoIdleObjectsAndGrowsWhenEmpty) {
    CodecPool pool;
    for (int number = 1; number <= 4; ++number) {
        // Each of numbers 1 to 4 starts with two idle objects, so the third acquire must build a
        // new one.
        EXPECT_EQ(pool.idleCount(number), 2u);
        Codec* a = pool.acquire(number);
        Codec* b = pool.acquire(number);
        Codec* c = pool.acquire(number);
        ASSERT_TRUE(a && b && c);
        EXPECT_NE(a, c);
        EXPECT_NE(b, c);
        EXPECT_EQ(pool.idleCount(number), 0u);
        pool.release(number, a);
        pool.release(number, b);
        pool.release(number, c);
        EXPECT_EQ(pool.idleCount(number), 3u);
        // Released objects stack up, and acquire takes the last one released.
        EXPECT_EQ(pool.acquire(number), c);  // the top of the stack
        pool.release(number, c);
    }
    // Numbers outside 1 to 4 have no pool: acquire gives nullptr, and decompress gives -1 without
    // touching dst.
    EXPECT_EQ(pool.acquire(0), nullptr);
    EXPECT_EQ(pool.acquire(5), nullptr);
    uint8_t dst[8];
    const uint8_t src[4] = {};
    EXPECT_EQ(pool.decompress(5, dst, 8, src, 4), -1);
}

TEST(Codecs, EveryCodecRoundTrips) {
    for (int number = 1; number <= 4; ++number) {
        for (const std::vector<uint8_t>& input : sampleInputs()) {
            std::vector<uint8_t> packed = compressWith(number, input);
            // An empty input may pack to nothing; there is then nothing to decode.
            if (input.empty() && packed.empty()) continue;
            auto [n, out] = decompressWith(number, packed, static_cast<int>(input.size()));
            // The capacity given is exactly the input size, so a codec that writes even one byte
            // more fails this check.
            ASSERT_EQ(n, static_cast<int>(input.size())) << "codec " << number << " size " << input.size();
            ASSERT_EQ(out, input) << "codec " << number << " size " << input.size();
        }
    }
}

TEST(Codecs, OutputNeverExceedsTheCapacity) {
    std::vector<uint8_t> input = textLikeBytes(5000, 11);
    for (int number = 1; number <= 4; ++number) {
        std::vector<uint8_t> packed = compressWith(number, input);
        // The packed data decodes to 5000 bytes, one more than the 4999-byte buffer, so each codec
        // must return -1.
        auto [n, out] = decompressWith(number, packed, 4999);
        EXPECT_EQ(n, -1) << "codec " << number;
    }
}

TEST(Codecs, LibraryCodecsMatchTheLibraries) {
    std::vector<uint8_t> input = textLikeBytes(10000, 6);
    // zlib: what compress() makes, uncompress() reads, and the other way.
    std::vector<uint8_t> z(compressBound(input.size()));
    uLongf zLength = z.size();
    ASSERT_EQ(compress(z.data(), &zLength, input.data(), input.size()), Z_OK);
    z.resize(zLength);
    // Codec 4's output must equal zlib's default compress() byte for byte.
    EXPECT_EQ(compressWith(4, input), z);
    // LZO1X-1 from the library, read by the codec.
    ASSERT_EQ(lzo_init(), LZO_E_OK);
    std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
    std::vector<uint8_t> l(input.size() + input.size() / 16 + 67);
    lzo_uint lLength = 0;
    ASSERT_EQ(lzo1x_1_compress(input.data(), input.size(), l.data(), &lLength, work.data()), LZO_E_OK);
    l.resize(lLength);
    EXPECT_EQ(decompressWith(2, l, 10000).second, input);
}

TEST(Codecs, CorruptInputIsRefused) {
    std::vector<uint8_t> input = textLikeBytes(4000, 8);
    for (int number = 1; number <= 4; ++number) {
        std::vector<uint8_t> packed = compressWith(number, input);
        // Cutting the stream in half must make every codec return -1.
        packed.resize(packed.size() / 2);  // truncated
        EXPECT_EQ(decompressWith(number, packed, 4000).first, -1) << "codec " << number;
    }
    // Five arbitrary bytes with a 100-byte buffer must also be refused by codec 4.
    EXPECT_EQ(decompressWith(4, {1, 2, 3, 4, 5}, 100).first, -1);
}

TEST(LzwCodec, OneLiteralThenEndGivesThatByte) {
    auto [n, out] = decompressWith(1, packCodes({0x41, LzwCodec::kEndCode, 0}), 16);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0], 0x41);
}

TEST(LzwCodec, CompressorEmitsTheExpectedCodes) {
    // ABABABA: A B AB ABA — the last code is made as it is used.
    const std::vector<uint8_t> input = {'A', 'B', 'A', 'B', 'A', 'B', 'A'};
    // New codes start at 256: the compressor adds AB=256, BA=257 and ABA=258, then emits 258. The
    // decoder has only made 257 by then, so it must build 258 from the previous string AB plus its
    // first byte A.
    std::vector<uint8_t> expected = packCodes({'A', 'B', 256, 258, LzwCodec::kEndCode, 0});
    EXPECT_EQ(compressWith(1, input), expected);
    auto [n, out] = decompressWith(1, expected, 7);
    EXPECT_EQ(out, input);
}

TEST(LzwCodec, RefusesCodesNotYetMadeAndDataWithoutEnd) {
    // After a single literal the decoder has made no code as high as 300. Alone at the start, 300
    // is refused too, and three codes without the end code are refused as unfinished.
    EXPECT_EQ(decompressWith(1, packCodes({'A', 300, LzwCodec::kEndCode, 0}), 100).first, -1);
    EXPECT_EQ(decompressWith(1, packCodes({300, LzwCodec::kEndCode, 0}), 100).first, -1);
    EXPECT_EQ(decompressWith(1, packCodes({'A', 'B', 'C'}), 100).first, -1);
}

TEST(LzwCodec, TableFillsUpAndKeepsDecoding) {
    // Random bytes make a new code for nearly every byte: the table is full
    // after about 3,900 codes and the rest is coded with the table as it is.
    std::vector<uint8_t> input = pseudoRandomBytes(60000, 21);
    std::vector<uint8_t> tail = textLikeBytes(20000, 22);
    // The text tail is coded after the table is full, so it tests decoding with no new entries.
    input.insert(input.end(), tail.begin(), tail.end());
    std::vector<uint8_t> packed = compressWith(1, input);
    auto [n, out] = decompressWith(1, packed, static_cast<int>(input.size()));
    EXPECT_EQ(out, input);
}

TEST(QlzoCodec, DecodesEveryTokenForm) {
    // Built with decoded size 0; the real size is patched in at offset 4 once `expected` is
    // complete.
    QlzoBlock block(0);
    std::vector<uint8_t> expected;
    block.literals({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    expected = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    // Offsets count back from the end of the output so far: after the 8 literals, offset 8 lands
    // on 'a'. In the next token, offset 11 lands on 'a' again because 11 bytes have been written
    // by then.
    block.token(8 << 2, 1);  // ..00: offset 8, length 3
    expected.insert(expected.end(), {'a', 'b', 'c'});
    block.token(11 << 2 | 1, 2);  // ..01: offset 11, length 3
    expected.insert(expected.end(), {'a', 'b', 'c'});
    block.token(1 << 6 | (7 - 3) << 2 | 2, 2);  // ..10: offset 1, length 7 (overlapping: repeats 'c')
    expected.insert(expected.end(), 7, 'c');
    block.token(21 << 8 | (10 - 3) << 3 | 3, 3);  // .011: offset 21, length 10
    // Copied one byte at a time from 21 back, so bytes this copy has just made can be read again.
    for (int i = 0; i < 10; ++i) expected.push_back(expected[expected.size() - 21]);
    block.token(2u << 15 | (40 - 3) << 4 | 7, 4);  // 0111: offset 2, length 40 (overlapping)
    for (int i = 0; i < 40; ++i) expected.push_back(expected[expected.size() - 2]);
    block.token(0x5A << 16 | 300 << 4 | 0xF, 3);  // 1111: run of 300 x 0x5A
    expected.insert(expected.end(), 300, 0x5A);
    block.literals({'x', 'y', 'z', '1', '2', '3'});
    expected.insert(expected.end(), {'x', 'y', 'z', '1', '2', '3'});
    uint32_t size = static_cast<uint32_t>(expected.size());
    std::memcpy(block.bytes.data() + 4, &size, 4);
    auto [n, out] = decompressWith(3, block.finish(), static_cast<int>(size));
    ASSERT_EQ(n, static_cast<int>(size));
    EXPECT_EQ(out, expected);
}

TEST(QlzoCodec, TailSkipsControlWordsUnread) {
    // 33 literals: the tail starts after the group that ends at 31 (within four
    // bytes of the end), so the control word behind it is skipped unread; it is
    // garbage on purpose.
    std::vector<uint8_t> expected = pseudoRandomBytes(33, 3);
    QlzoBlock block(33);
    for (uint8_t b : expected) block.literals({b});
    std::vector<uint8_t> bytes = block.finish();
    // Header 32 bytes, first control word 4 bytes, then 31 literal bytes: the second control word
    // starts at offset 67.
    size_t second = 32 + 4 + 31;
    std::memset(bytes.data() + second, 0xFF, 4);
    auto [n, out] = decompressWith(3, bytes, 33);
    EXPECT_EQ(out, expected);

    // Four bytes or fewer: all tail, the first control word is not read either.
    std::vector<uint8_t> small(32, 0);
    // Decoded size 4 with mode 1; the four 0xFF bytes sit where a control word would be and must
    // not be read as one.
    uint32_t four = 4, mode = 1;
    std::memcpy(small.data() + 4, &four, 4);
    std::memcpy(small.data() + 8, &mode, 4);
    small.insert(small.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'w', 'x', 'y', 'z'});
    EXPECT_EQ(decompressWith(3, small, 4).second, std::vector<uint8_t>({'w', 'x', 'y', 'z'}));
}

TEST(QlzoCodec, StoredBlocksAreCopied) {
    std::vector<uint8_t> payload = pseudoRandomBytes(100, 9);
    QlzoBlock block(100, 7);
    // Only the 32 header bytes are kept, without the control word the builder reserved, and the
    // raw payload follows.
    std::vector<uint8_t> bytes(block.bytes.begin(), block.bytes.begin() + 32);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    auto [n, out] = decompressWith(3, bytes, 100);
    EXPECT_EQ(n, 100);
    EXPECT_EQ(out, payload);
    // 99 stored bytes for a decoded size of 100 must be refused.
    bytes.pop_back();
    EXPECT_EQ(decompressWith(3, bytes, 100).first, -1);
    // Random data does not compress: the compressor stores it.
    std::vector<uint8_t> packed = compressWith(3, payload);
    uint32_t mode;
    std::memcpy(&mode, packed.data() + 8, 4);
    EXPECT_NE(mode, qlzo::kModeCompressed);
}

TEST(QlzoCodec, BadTokensAreRefused) {
    struct Case {
        const char* what;
        uint32_t token;
        int bytes;
        uint32_t size;
    };
    // Each token follows four literals. Offset 0 and offset 9 point at no written byte. Length 15
    // + 3 = 18 from position 4 reaches 22, past the decoded size of 20, and a run of 100 from
    // position 4 overruns it as well.
    const Case cases[] = {
        {"offset zero", 0u << 2, 1, 20},
        {"offset before the start", 9 << 2, 1, 20},
        {"copy past U", 1 << 6 | 15 << 2 | 2, 2, 20},
        {"run past U", 0x11 << 16 | 100 << 4 | 0xF, 3, 20},
    };
    for (const Case& c : cases) {
        QlzoBlock block(c.size);
        block.literals({1, 2, 3, 4});
        block.token(c.token, c.bytes);
        // The twelve literals after it put the bad token well before the end of the input.
        for (int i = 0; i < 12; ++i) block.literals({7});
        EXPECT_EQ(decompressWith(3, block.finish(), static_cast<int>(c.size)).first, -1) << c.what;
    }
    // U larger than the destination.
    QlzoBlock big(1000);
    big.literals({1, 2, 3, 4, 5});
    // The block's decoded size, 1000, exceeds the 999-byte destination.
    EXPECT_EQ(decompressWith(3, big.finish(), 999).first, -1);
    // A token cut off by the end of the input.
    QlzoBlock cut(50);
    cut.literals({1, 2, 3, 4});
    cut.bit(true);
    std::vector<uint8_t> bytes = cut.finish();
    // The low four bits 0111 select the four-byte form, as in the overlapping-copy token, but only
    // one of its bytes is present.
    bytes.push_back(0x07);  // first byte of a four-byte token
    EXPECT_EQ(decompressWith(3, bytes, 50).first, -1);
}
