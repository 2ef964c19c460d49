// Cutting the received stream into messages, decompression on attach, and
// sealing outgoing messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "WireTestSupport.h"
#include "net/CMsgBuffer.h"
#include "net/CodecPool.h"
#include "net/MessageReader.h"
#include "net/OutgoingSealer.h"
#include "net/StreamCutter.h"
#include "net/StreamHeader.h"

using namespace zembla;
using namespace zembla::test;

namespace {

// One delivered message as the handler saw it; the bytes are copied inside the handler call, so
// later checks read the test's own copy rather than the cutter's buffer.
struct Delivered {
    int32_t signal;
    int length;
    int capacity;
    std::vector<uint8_t> bytes;
};

// Records every message the cutter hands over. With stopAfter at -1 the handler always asks for
// more. With n > 0 it returns false once n messages are stored. For example, stopAfter 1 gives
// size 1 after the first push, and 1 < 1 is false, so cutting stops.
struct Collector {
    std::vector<Delivered> messages;
    int stopAfter = -1;
    StreamCutter::Handler handler() {
        return [this](const StreamCutter::Message& m) {
            messages.push_back(
                {m.signal, m.length, m.capacity, std::vector<uint8_t>(m.data, m.data + m.length)});
            // True means keep cutting and false means stop after this message; the message that
            // returns false is still recorded.
            return stopAfter < 0 || static_cast<int>(messages.size()) < stopAfter;
        };
    }
};

// Joins the parts in the given order, so a test can put garbage, messages and noise into one read.
std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The cutter must take every byte, since a short count means its buffer is full. ASSERT_EQ inside
// a helper only returns from the helper, not from the calling test.
void feed(StreamCutter& cutter, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(cutter.append(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

// A compressed body: u32 U, then the codec's bytes.
std::vector<uint8_t> compressedBody(int number, const std::vector<uint8_t>& plain, uint32_t announced) {
    // Codec is taken from the shared pool by number and must be handed back with the same number,
    // even though the test only uses it once.
    Codec* codec = CodecPool::instance().acquire(number);
    // The output is sized by compressBound so compress has room for input that does not shrink.
    std::vector<uint8_t> packed(static_cast<size_t>(codec->compressBound(static_cast<int>(plain.size()))));
    int n = codec->compress(plain.data(), static_cast<int>(plain.size()), packed.data(),
                            static_cast<int>(packed.size()));
    CodecPool::instance().release(number, codec);
    // Trims to the bytes actually produced, so no slack follows the codec stream.
    packed.resize(static_cast<size_t>(n));
    // The body is the 4-byte announced size U in host byte order, then the codec stream. U is
    // passed separately from plain.size(), so a test can announce a wrong or huge size.
    std::vector<uint8_t> body(4);
    std::memcpy(body.data(), &announced, 4);
    body.insert(body.end(), packed.begin(), packed.end());
    return body;
}

}  // namespace

// The five leading bytes hold a 'Q' not followed by 'X', so they are skipped without starting a
// header. Length 19 is the 16-byte header plus 3 body bytes. Both messages come from one append,
// and fill() is 0 because nothing is left over.
TEST(StreamCutter, SkipsGarbageAndDeliversTwoMessagesFromOneRead) {
    std::vector<uint8_t> a = wireMessage(100, {1, 2, 3}, 1);
    std::vector<uint8_t> b = wireMessage(200, {}, 2);
    StreamCutter cutter;
    Collector got;
    feed(cutter, concat({{'x', 'Q', 'y', 0, 0}, a, b}));
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    ASSERT_EQ(got.messages.size(), 2u);
    EXPECT_EQ(got.messages[0].signal, 100);
    EXPECT_EQ(got.messages[0].length, 19);
    EXPECT_EQ(got.messages[0].bytes, a);
    EXPECT_EQ(got.messages[1].signal, 200);
    EXPECT_EQ(got.messages[1].bytes, b);
    EXPECT_EQ(cutter.fill(), 0);
}

// With no complete header in sight the cutter throws away all but the last 16 bytes, so a header
// that begins near the end can still be completed. Here 100 - 16 = 84 is the first kept byte, and
// it includes the Q X at 98 and 99.
TEST(StreamCutter, WithoutATagKeepsTheLastSixteenBytes) {
    StreamCutter cutter;
    Collector got;
    std::vector<uint8_t> noise(100);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i);
    noise[98] = 'Q';  // a tag that may be completed by the next read
    noise[99] = 'X';
    feed(cutter, noise);
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    EXPECT_TRUE(got.messages.empty());
    ASSERT_EQ(cutter.fill(), 16);
    EXPECT_EQ(0, std::memcmp(cutter.buffered(), noise.data() + 84, 16));

    // Fewer than 16 bytes: nothing happens at all.
    StreamCutter small;
    // Three bytes is below the 16 that are kept anyway, so cut changes nothing and fill() stays 3.
    feed(small, {'a', 'b', 'c'});
    EXPECT_EQ(small.cut(got.handler()), StreamCutter::Result::Waiting);
    EXPECT_EQ(small.fill(), 3);
}

// The message is 16 + 500 = 516 bytes. After 20 bytes, and again after 515, it stays buffered and
// undelivered. Only the last byte lets it through, whole and unchanged.
TEST(StreamCutter, MessageSplitOverReadsIsDeliveredWhenWhole) {
    std::vector<uint8_t> wire = wireMessage(42, textLikeBytes(500, 1), 7);
    StreamCutter cutter;
    Collector got;
    // The header arrives with part of its body: it stays in the buffer.
    feed(cutter, std::vector<uint8_t>(wire.begin(), wire.begin() + 20));
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    EXPECT_TRUE(got.messages.empty());
    EXPECT_EQ(cutter.fill(), 20);
    feed(cutter, std::vector<uint8_t>(wire.begin() + 20, wire.end() - 1));
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    EXPECT_TRUE(got.messages.empty());
    feed(cutter, {wire.back()});
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].bytes, wire);
}

// A header in the plain state is not accepted and its bodyLength reads as 0. So the cutter
// delivers just the 16 header bytes with signal 0, then skips the 4 body bytes while searching for
// the next tag.
TEST(StreamCutter, PlainHeaderIsDeliveredAsSixteenBytesWithSignalZero) {
    std::vector<uint8_t> plain = plainMessage(55, {1, 2, 3, 4});
    std::vector<uint8_t> next = wireMessage(66, {9}, 3);
    StreamCutter cutter;
    Collector got;
    feed(cutter, concat({plain, next}));
    cutter.cut(got.handler());
    // The 16-byte piece, then the body bytes are skipped up to the next tag.
    ASSERT_EQ(got.messages.size(), 2u);
    EXPECT_EQ(got.messages[0].signal, 0);
    EXPECT_EQ(got.messages[0].length, 16);
    EXPECT_EQ(got.messages[1].signal, 66);
    StreamHeader header = StreamHeader::read(plain.data());
    EXPECT_FALSE(header.accepted);
    EXPECT_EQ(header.bodyLength, 0);
}

// Each length here is beyond what the buffer can hold: negative, one byte over (16 + kBufferSize -
// 15 = kBufferSize + 1), and INT32 max. Each gives Oversize before anything is delivered.
TEST(StreamCutter, ImpossibleBodyLengthIsReported) {
    for (int32_t bodyLength : {-1, StreamCutter::kBufferSize - 15, 0x7FFFFFFF}) {
        std::vector<uint8_t> wire = wireMessage(1, {}, 1);
        // The length field is overwritten in the already scrambled bytes, at the offset
        // MessageHeader gives it.
        std::memcpy(wire.data() + offsetof(MessageHeader, bodyLength), &bodyLength, 4);
        StreamCutter cutter;
        Collector got;
        feed(cutter, wire);
        EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Oversize) << bodyLength;
        EXPECT_TRUE(got.messages.empty());
    }
    // The largest message that fits is still cut.
    std::vector<uint8_t> biggest = wireMessage(2, std::vector<uint8_t>(StreamCutter::kBufferSize - 16, 7), 1);
    StreamCutter cutter;
    Collector got;
    feed(cutter, biggest);
    EXPECT_TRUE(cutter.full());
    EXPECT_EQ(cutter.append(biggest.data(), 1), 0);
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Waiting);
    EXPECT_EQ(got.messages.size(), 1u);
}

// With stopAfter 1 the result is Stopped. The second message, 16 bytes because it has an empty
// body, stays in the buffer for the next cut.
TEST(StreamCutter, HandlerCanStopTheCutting) {
    StreamCutter cutter;
    Collector got;
    got.stopAfter = 1;
    feed(cutter, concat({wireMessage(1, {}, 1), wireMessage(2, {}, 2)}));
    EXPECT_EQ(cutter.cut(got.handler()), StreamCutter::Result::Stopped);
    EXPECT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(cutter.fill(), 16);
}

// For a compressed body the delivered capacity is the header plus the announced U: 16 + 9000 =
// 9016. The length stays the wire length, so the reader can decode in place.
TEST(StreamCutter, DeliverySizeMakesRoomForTheDecodedBody) {
    std::vector<uint8_t> plain = textLikeBytes(9000, 4);
    std::vector<uint8_t> wire = wireMessage(9, compressedBody(4, plain, 9000), 300, 40);
    StreamCutter cutter;
    Collector got;
    feed(cutter, wire);
    cutter.cut(got.handler());
    ASSERT_EQ(got.messages.size(), 1u);
    EXPECT_EQ(got.messages[0].capacity, 9016);
    EXPECT_EQ(got.messages[0].length, static_cast<int>(wire.size()));
    // An announced size too large to be used asks for no more than the wire length.
    std::vector<uint8_t> huge = wireMessage(9, compressedBody(4, plain, 0xFFFFFFF0u), 300, 40);
    // A U of 0xFFFFFFF0 cannot be used, so deliverySize falls back to the wire length instead of
    // asking for a huge buffer.
    EXPECT_EQ(StreamHeader::read(huge.data()).deliverySize(huge.data()), static_cast<int64_t>(huge.size()));
}

// Codec n is named by compression byte n*10 (10, 20, 30, 40), and each decodes the same 20000
// bytes.
TEST(MessageReader, AttachDecompressesByCodecNumber) {
    std::vector<uint8_t> plain = textLikeBytes(20000, 5);
    for (int number = 1; number <= 4; ++number) {
        std::vector<uint8_t> wire =
            wireMessage(77, compressedBody(number, plain, 20000), 5, static_cast<uint8_t>(number * 10));
        size_t wireLength = wire.size();
        // Padding to 16 + 20000 gives the decoded body room in the same buffer. The wire length
        // and that capacity are passed separately to attach.
        wire.resize(20016);
        MessageReader reader;
        ASSERT_TRUE(reader.attach(wire.data(), static_cast<int>(wireLength), 20016)) << number;
        EXPECT_EQ(reader.length(), 20016);
        EXPECT_EQ(reader.signal(), 77);
        const uint8_t* body = reader.take(20000);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(0, std::memcmp(body, plain.data(), plain.size())) << number;
        // The header keeps the wire body length.
        EXPECT_EQ(headerOf(wire.data()).bodyLength, static_cast<int32_t>(wireLength - 16));
    }
}

TEST(MessageReader, AttachRefusesWhatCannotBeDecoded) {
    std::vector<uint8_t> plain = textLikeBytes(3000, 6);
    struct Case {
        const char* what;
        uint8_t compression;
        std::vector<uint8_t> body;
        int capacity;
        MessageReader::Error error;
    };
    // Byte 10 of the body is byte 6 of the codec stream, after the 4-byte U, so the flip damages
    // the stream rather than the announced size.
    std::vector<uint8_t> corrupt = compressedBody(4, plain, 3000);
    corrupt[10] ^= 0xFF;
    // Expected errors: an unknown codec number gives Codec. A stream that yields more than U, is
    // damaged, or is too short to hold U gives Corrupt. A capacity of 2000 below 16 + 3000 gives
    // Capacity.
    const Case cases[] = {
        {"codec 5", 50, compressedBody(4, plain, 3000), 3016, MessageReader::Error::Codec},
        {"compression 8", 8, compressedBody(4, plain, 3000), 3016, MessageReader::Error::Codec},
        {"longer than announced", 40, compressedBody(4, plain, 2999), 3016, MessageReader::Error::Corrupt},
        {"corrupt stream", 40, corrupt, 3016, MessageReader::Error::Corrupt},
        {"body without U", 40, {1, 2, 3}, 3016, MessageReader::Error::Corrupt},
        {"buffer too small", 20, compressedBody(2, plain, 3000), 2000, MessageReader::Error::Capacity},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> wire = wireMessage(3, c.body, 11, c.compression);
        int length = static_cast<int>(wire.size());
        // The buffer is never smaller than the wire message, so only the capacity argument decides
        // whether decoding fits.
        wire.resize(static_cast<size_t>(std::max(c.capacity, length)));
        MessageReader reader;
        EXPECT_FALSE(reader.attach(wire.data(), length, std::max(c.capacity, length))) << c.what;
        EXPECT_EQ(reader.error(), c.error) << c.what;
        // After a failed attach, take has nothing to return.
        EXPECT_EQ(reader.take(1), nullptr);
    }
}

// At kMaxDecompressed bytes attach still succeeds, but it leaves length at the wire size and the
// body bytes exactly as compressed.
TEST(MessageReader, HugeDecodedBodyIsLeftAsSent) {
    std::vector<uint8_t> plain(kMaxDecompressed, 0);
    std::vector<uint8_t> body = compressedBody(4, plain, static_cast<uint32_t>(plain.size()));
    std::vector<uint8_t> wire = wireMessage(12, body, 1, 40);
    MessageReader reader;
    ASSERT_TRUE(reader.attach(wire.data(), static_cast<int>(wire.size()), static_cast<int>(wire.size())));
    EXPECT_EQ(reader.length(), static_cast<int>(wire.size()));
    EXPECT_EQ(std::vector<uint8_t>(wire.begin() + 16, wire.end()), body);
}

// Every build-pool entry is taken until get() returns null, so a compressed message cannot get a
// working buffer and attach fails with Pool. The entries are released afterwards so later tests
// see a full pool.
TEST(MessageReader, ExhaustedBuildPoolDropsCompressedMessage) {
    std::vector<uint8_t> plain = textLikeBytes(100, 7);
    std::vector<uint8_t> wire = wireMessage(3, compressedBody(4, plain, 100), 1, 40);
    // The 116 extra bytes are 16 + 100, room for the decoded body, so capacity cannot be the cause
    // of the failure.
    wire.resize(116 + wire.size());
    std::vector<CMsgBuffer::Entry*> held;
    while (CMsgBuffer::Entry* entry = CMsgBuffer::buildPool().get()) held.push_back(entry);
    MessageReader reader;
    EXPECT_FALSE(
        reader.attach(wire.data(), static_cast<int>(wire.size() - 116), static_cast<int>(wire.size())));
    EXPECT_EQ(reader.error(), MessageReader::Error::Pool);
    for (CMsgBuffer::Entry* entry : held) CMsgBuffer::buildPool().release(entry);
}

// The state is plain, so the compression byte 40 is ignored. The 18 bytes are read as they are and
// the buffer stays byte-for-byte unchanged.
TEST(MessageReader, PlainMessageIsReadAsItIs) {
    std::vector<uint8_t> plain = plainMessage(31, {5, 6}, 40);
    MessageReader reader;
    ASSERT_TRUE(reader.attach(plain.data(), 18, 18));
    EXPECT_EQ(reader.signal(), 31);
    EXPECT_EQ(reader.length(), 18);
    EXPECT_EQ(plain, plainMessage(31, {5, 6}, 40));
}

// keyIndex is compared as uint16_t. The first seal carries 1, the 65536th carries 0, and the
// 65537th carries 1 again. Seals 1 and 65536 are also checked to be scrambled and readable back by
// MessageReader.
TEST(OutgoingSealer, KeyIndexCountsFromOneAndWraps) {
    std::vector<uint8_t> message = plainMessage(1500, {1, 2, 3, 4});
    const std::vector<uint8_t> original = message;
    OutgoingSealer sealer;
    for (uint32_t expected = 1; expected <= 65537; ++expected) {
        OutgoingSealer::Sealed sealed = sealer.seal(message.data(), static_cast<int>(message.size()));
        ASSERT_TRUE(sealed);
        MessageHeader header = headerOf(sealed.data());
        ASSERT_EQ(header.keyIndex, static_cast<uint16_t>(expected));
        if (expected == 1 || expected == 65536) {
            EXPECT_EQ(header.state, kStateScrambled);
            std::vector<uint8_t> copy(sealed.data(), sealed.data() + sealed.length());
            MessageReader reader;
            ASSERT_TRUE(reader.attach(copy.data(), sealed.length(), sealed.length()));
            EXPECT_EQ(reader.signal(), 1500);
        }
    }
    // After 65537 seals the input is unchanged, so seal writes its result elsewhere.
    EXPECT_EQ(message, original);
    sealer.restart();
    // After restart the numbering begins again at 1. The 20 bytes are the whole message: a 16-byte
    // header plus 4 body bytes.
    EXPECT_EQ(headerOf(sealer.seal(message.data(), 20).data()).keyIndex, 1);
    // Fifteen bytes cannot hold a header, so seal fails, and the counter stays 1 because the
    // failed call does not advance it.
    EXPECT_FALSE(sealer.seal(message.data(), 15));
    EXPECT_EQ(sealer.counter(), 1);
}
